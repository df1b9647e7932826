#pragma once
// Audio that makes no sound and remembers what it was asked to play, so tests can check it.
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace plat {

class SilentAudio final : public AudioBackend {
  public:
    struct Play {
        ClipId clip = -1;
        float volume = 0;
    };

    // A clip whose file cannot be opened logs its path and gives -1, as the real backend does.
    ClipId load(const std::string& path) override;
    void playOneShot(ClipId clip, float volume) override;
    void playMusic(ClipId clip, bool loop, float volume) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    // From playMusic until stopMusic (a silent clip has no length to run out).
    bool musicPlaying() const override { return musicPlaying_; }

    const std::vector<std::string>& clipPaths() const { return paths_; }
    const std::string& clipPath(ClipId clip) const;
    // The most recent one-shots, oldest first (a long run keeps only the last few thousand).
    const std::vector<Play>& oneShots() const { return oneShots_; }
    std::size_t oneShotCount() const { return oneShotCount_; }  // every one-shot since the start
    ClipId lastOneShot() const { return oneShots_.empty() ? -1 : oneShots_.back().clip; }
    ClipId music() const { return music_; }  // the last clip given to playMusic, -1 before
    bool musicLoops() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    void clearRecord() { oneShots_.clear(); }

  private:
    std::vector<std::string> paths_;
    std::vector<Play> oneShots_;
    std::size_t oneShotCount_ = 0;
    ClipId music_ = -1;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
};

}  // namespace plat
