/*
 * Plays clips through Audio and records in the shared music_ which source last started the long
 * sound, so Stop and isPlaying act for that source alone.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"

namespace plat {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    const ClipId id = clip.id();
    if (id < 0) return;
    Audio::playMusic(id, loop, volume);
    // From here on the previous source's Stop does nothing, so it cannot cut this sound.
    music_ = Ref<AudioSource>(this);
}

void AudioSource::Stop() {
    if (!ownsMusic()) return;
    Audio::stopMusic();
    music_.reset();
}

bool AudioSource::isPlaying() const { return ownsMusic() && Audio::musicPlaying(); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    Audio::playOneShot(oneShot.id(), volume * volumeScale);
}

void AudioSource::SetEnabled(bool on) {
    enabled = on;
    if (!on) Stop();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace plat
