#pragma once
// The running app's sound, reached by components without a handle on the host. The runner
// attaches the host's backend; with none attached (unit tests, tools) every call is silent and
// loading gives no clip, so nothing needs a null check.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace plat {

class Audio {
public:
    static void attach(AudioBackend* backend);
    static AudioBackend* backend() { return backend_; }
    // Bumped by every attach, so a clip id remembered under an earlier backend is known stale.
    static std::uint32_t generation() { return generation_; }

    // A name relative to the asset folder, or an absolute path. Each file is loaded once per
    // backend; a file that cannot be loaded gives -1 (the backend logs it) and is not retried.
    static ClipId load(const std::string& path);
    static void playOneShot(ClipId clip, float volume);
    static void playMusic(ClipId clip, bool loop, float volume);
    static void stopMusic();
    static void setMusicVolume(float volume);
    static bool musicPlaying();

private:
    static inline AudioBackend* backend_ = nullptr;
    static inline std::uint32_t generation_ = 0;
    static std::unordered_map<std::string, ClipId>& loaded();
};

}  // namespace plat
