#pragma once
#include <cstdint>
#include <string>

namespace plat {

using ClipId = std::int32_t;  // -1: no clip

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads a clip (WAV or OGG); a missing file logs its path and gives -1.
    virtual ClipId load(const std::string& path) = 0;
    virtual void playOneShot(ClipId clip, float volume) = 0;
    virtual void playMusic(ClipId clip, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool musicPlaying() const = 0;
};

}  // namespace plat
