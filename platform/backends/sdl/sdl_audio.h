#pragma once
// Sound through SDL_mixer: one-shots on any free channel, music on a channel of its own.
// Audio is optional: when no device opens, one line says so and every sound is silent.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace plat {

class SdlAudio final : public AudioBackend {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    ClipId load(const std::string& path) override;
    void playOneShot(ClipId clip, float volume) override;
    void playMusic(ClipId clip, bool loop, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool musicPlaying() const override;

    bool deviceOpen() const { return open_; }

    static constexpr int kChannels = 16;  // channel 0 is the music's
    static constexpr int kMusicChannel = 0;

  private:
    bool open_ = false;
    bool subsystem_ = false;
    bool silentMusic_ = false;       // while silent, music "plays" from playMusic to stopMusic
    std::vector<Mix_Chunk*> clips_;  // null while silent: the id stays valid
};

}  // namespace plat
