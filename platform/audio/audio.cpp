#include "platform/audio/audio.h"

#include "platform/engine/assets.h"

namespace plat {

std::unordered_map<std::string, ClipId>& Audio::loaded() {
    static std::unordered_map<std::string, ClipId> clips;
    return clips;
}

void Audio::attach(AudioBackend* backend) {
    backend_ = backend;
    ++generation_;
    loaded().clear();
}

ClipId Audio::load(const std::string& path) {
    if (!backend_ || path.empty()) return -1;
    auto& clips = loaded();
    auto it = clips.find(path);
    if (it != clips.end()) return it->second;
    // A scene reload builds new sources over the same files; loading once keeps the backend's
    // clip table from growing with every new game.
    const ClipId id = backend_->load(Assets::path(path));
    clips.emplace(path, id);
    return id;
}

void Audio::playOneShot(ClipId clip, float volume) {
    if (backend_ && clip >= 0) backend_->playOneShot(clip, volume);
}

void Audio::playMusic(ClipId clip, bool loop, float volume) {
    if (backend_ && clip >= 0) backend_->playMusic(clip, loop, volume);
}

void Audio::stopMusic() {
    if (backend_) backend_->stopMusic();
}

void Audio::setMusicVolume(float volume) {
    if (backend_) backend_->setMusicVolume(volume);
}

bool Audio::musicPlaying() { return backend_ && backend_->musicPlaying(); }

}  // namespace plat
