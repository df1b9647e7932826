#pragma once
// The one owner of the game's sound: six short effects played on request through one source,
// one looping music track on another, and the three player switches (effects, music, vibration)
// kept in the preference store, 0 meaning on. The switches' buttons show an on or an off face;
// the theme manager hands in each theme's faces and asks for a redraw. The vibration switch is
// the only writer of Game::canVibrate; the placement haptic itself is played by the game.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/store/prefs.h"

namespace plat {
class AudioSource;
class Button;
}  // namespace plat

class SoundManager : public plat::Component {
public:
    static inline plat::Ref<SoundManager> Instance;

    // A stored switch: reading gives the stored integer as it is (2 stays 2), writing stores the
    // value and applies it at once.
    class Setting {
    public:
        Setting(SoundManager& owner, const char* key, void (SoundManager::*apply)())
            : owner_(owner), pref_{key, 0}, apply_(apply) {}
        int get() const { return pref_.get(); }
        operator int() const { return get(); }
        Setting& operator=(int value) {
            pref_.set(value);
            (owner_.*apply_)();
            return *this;
        }
        // Only 0 is on; any other stored value is off.
        bool on() const { return get() == 0; }

    private:
        SoundManager& owner_;
        plat::PrefInt pref_;
        void (SoundManager::*apply_)();
    };

    // ---- Set up in the scene ----
    plat::AudioClip levelStartSound, setBlockSound, rightBlockSound, wrongBlockSound, buttonTapSound, takeBlockSound;
    plat::AudioClip bgSound;  // held only: the music source's own clip is the music
    plat::Ref<plat::AudioSource> soundAudioSource;  // every effect, as one-shots
    plat::Ref<plat::AudioSource> nusicAudioSource;  // the music track; clip and looping in the scene
    plat::Ref<plat::Button> soundBtn, soundBtn2;    // both show the same face
    plat::Ref<plat::Button> musicBtn;
    plat::Ref<plat::Button> vibBtn, vibBtn2;
    // Sprite names, index 0 the "on" face and 1 the "off" face.
    std::vector<std::string> soundSprites, musicSprites, vibSprites;

    // ---- Stored switches ("Sound", "Music", "Vibrate") ----
    Setting Sound{*this, "Sound", &SoundManager::SoundFun};
    Setting Music{*this, "Music", &SoundManager::MusicFun};
    Setting Vibrate{*this, "Vibrate", &SoundManager::VibrateFun};

    // ---- Effects: each plays once while "Sound" is 0 ----
    void LevelStartSound();
    void ButtonTapSound();
    void TakeBlockSound();
    void RightBlockSound();
    void SetLineBlock();
    void WrongBlockSound();
    // The effect operation of that name ("TakeBlockSound", ...); false for any other name.
    bool PlayEffect(std::string_view operation);

    // ---- Switch buttons: 0 becomes 1, anything else 0 ----
    void SoundBtn();
    void MusicBtn();
    void VibrateBtn();

    // ---- Applying the stored switches to the faces, the sources and the haptics ----
    void SoundFun();
    void MusicFun();
    void VibrateFun();
    void PlayBGSound();

    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    static void Describe(plat::TypeBuilder<SoundManager>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void playEffect(const plat::AudioClip& clip);
};
