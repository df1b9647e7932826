#pragma once
// A sound file named in the scene ("sounds/take_block.wav", relative to the asset folder). The
// file is loaded on first use through plat::Audio and again after the backend changes; an empty
// name is no clip, and a file that cannot be loaded stays silent.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_backend.h"

namespace plat {

class FieldResolver;

class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // The backend's clip, loading it if needed; -1 when there is none.
    ClipId id() const;

    // Scene value: a text (the file name) or null for no clip.
    static bool readScene(const nlohmann::json& j, AudioClip& out, FieldResolver&, std::string& err);

private:
    std::string path_;
    mutable ClipId id_ = -1;
    mutable std::uint32_t generation_ = ~0u;
};

}  // namespace plat
