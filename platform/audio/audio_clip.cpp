/*
 * Resolves a file name to the backend's clip id on demand, and reads such names from scene data.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio.h"

namespace plat {

ClipId AudioClip::id() const {
    // A -1 is remembered too, so a failed load is not repeated until the next attach.
    if (generation_ != Audio::generation()) {
        id_ = Audio::load(path_);
        generation_ = Audio::generation();
    }
    return id_;
}

bool AudioClip::readScene(const nlohmann::json& j, AudioClip& out, FieldResolver&, std::string& err) {
    if (j.is_null()) {
        out = AudioClip();
        return true;
    }
    if (!j.is_string()) return err = "expected a sound file name", false;
    out = AudioClip(j.get<std::string>());
    return true;
}

}  // namespace plat
