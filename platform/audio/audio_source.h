#pragma once
// A place sounds come from. One-shots overlap freely; Play runs the source's own clip on the
// backend's single long-sound channel (music), from the beginning, so only one source plays that
// way at a time. A disabled source makes no sound, and disabling it (SetEnabled) or destroying it
// stops its music. Switch sources with SetEnabled, not by writing `enabled`, so the music stops.
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"

namespace plat {

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    float volume = 1;

    void Play();
    void Stop();
    // Whether this source's clip is the one on the music channel and still sounding.
    bool isPlaying() const;
    // The clip once, at this source's volume times the scale; skipped while disabled.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    void SetEnabled(bool on);

    static void Describe(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume)
            .field("enabled", &AudioSource::enabled)
            .op("Play", &AudioSource::Play)
            .op("Stop", &AudioSource::Stop);
    }

protected:
    void OnDestroy() override;

private:
    bool ownsMusic() const { return music_.get() == this; }
    static inline Ref<AudioSource> music_;
};

}  // namespace plat
