/*
 * Stands in for sound by keeping a record: load turns a readable file into an id, and the play
 * calls note the id and volume, ignoring ids that load never gave.
 */
#include "platform/backends/headless/silent_audio.h"

#include "platform/engine/log.h"
#include "platform/engine/file_read.h"

namespace plat {

ClipId SilentAudio::load(const std::string& path) {
    if (!regularFileReadable(path)) {
        Log::Warning("audio: cannot load " + path);
        return -1;
    }
    // The id is the index in paths_, so loading a path twice gives two ids.
    paths_.push_back(path);
    return static_cast<ClipId>(paths_.size() - 1);
}

const std::string& SilentAudio::clipPath(ClipId clip) const {
    static const std::string none;
    if (clip < 0 || static_cast<std::size_t>(clip) >= paths_.size()) return none;
    return paths_[static_cast<std::size_t>(clip)];
}

void SilentAudio::playOneShot(ClipId clip, float volume) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= paths_.size()) return;
    constexpr std::size_t kKeep = 4096;
    // At 4096 entries the oldest 2048 go in one move, so the cost of shifting is spread over many
    // plays; oneShotCount_ still counts them.
    if (oneShots_.size() >= kKeep) oneShots_.erase(oneShots_.begin(), oneShots_.begin() + kKeep / 2);
    oneShots_.push_back({clip, volume});
    ++oneShotCount_;
}

void SilentAudio::playMusic(ClipId clip, bool loop, float volume) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= paths_.size()) return;
    music_ = clip;
    musicLoop_ = loop;
    musicVolume_ = volume;
    musicPlaying_ = true;
}

void SilentAudio::stopMusic() {
    musicPlaying_ = false;
}

void SilentAudio::setMusicVolume(float volume) {
    musicVolume_ = volume;
}

}  // namespace plat
