/*
 * Plays sounds through SDL_mixer's channels, with channel 0 for music and 1 to 15 for one-shots.
 * The constructor decides once whether there is a device; open_ records the answer and the other
 * methods branch on it. Without a device, load still hands out ids and music is only a flag, so
 * callers need no special case.
 */
#include "platform/backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/file_read.h"

namespace plat {
namespace {

constexpr int kOneShotGroup = 1;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The test is written as !(v > 0) so that
// a NaN also ends as silence.
int mixVolume(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// 64 MiB, which also keeps the byte count within the int that SDL_RWFromConstMem takes.
constexpr std::size_t kMaxClipBytes = 64u << 20;

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no device (") + SDL_GetError() + "), sounds are silent");
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        Log::Warning(std::string("audio: no device (") + Mix_GetError() + "), sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // the music channel never takes a one-shot
    // Channels 1 to 15 form the group that playOneShot picks from, so a search there cannot return
    // the music channel.
    Mix_GroupChannels(kMusicChannel + 1, kChannels - 1, kOneShotGroup);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Playback stops before the chunks are freed, as a channel may still be reading one.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : clips_)
            if (c != nullptr) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::load(const std::string& path) {
    Mix_Chunk* chunk = nullptr;
    if (open_) {
        std::string bytes;
        if (!readFile(path, bytes, kMaxClipBytes)) {
            Log::Warning("audio: cannot load " + path);
            return -1;
        }
        // Decoded whole into the chunk, so the bytes may go when this returns.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 has SDL_mixer close the stream, on failure too.
        chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            Log::Warning("audio: cannot load " + path + " (" + Mix_GetError() + ")");
            return -1;
        }
    } else if (!regularFileReadable(path)) {
        Log::Warning("audio: cannot load " + path);
        return -1;
    }
    clips_.push_back(chunk);
    return static_cast<ClipId>(clips_.size() - 1);
}

void SdlAudio::playOneShot(ClipId clip, float volume) {
    if (!open_ || clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        // All busy: the oldest sound makes way, as a phone's sound pool does.
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    // Volume first, so not one buffer plays at the channel's previous level.
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, clips_[static_cast<std::size_t>(clip)], 0);
}

void SdlAudio::playMusic(ClipId clip, bool loop, float volume) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return;
    silentMusic_ = true;
    if (!open_) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, mixVolume(volume));
    // -1 repeats without end; 0 plays the clip once.
    Mix_PlayChannel(kMusicChannel, clips_[static_cast<std::size_t>(clip)], loop ? -1 : 0);
}

void SdlAudio::stopMusic() {
    silentMusic_ = false;
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::setMusicVolume(float volume) {
    if (open_) Mix_Volume(kMusicChannel, mixVolume(volume));
}

bool SdlAudio::musicPlaying() const {
    // With a device, music that does not loop ends by itself and then gives false.
    return open_ ? Mix_Playing(kMusicChannel) != 0 : silentMusic_;
}

}  // namespace plat
