/*
 * Gates the short effects and applies the three stored switches to button faces, audio sources and
 * the game. A switch button assigns to its Setting, which stores the number and then calls the
 * matching Fun method, so the store is always written before anything is redrawn. Start calls the
 * same three methods without assigning, which brings a new scene in line with the stored values.
 * Effects can be asked for by method or by name, and both ways end in playEffect.
 */
#include "screens/sound_manager.h"

#include "game/game.h"
#include "platform/audio/audio_source.h"
#include "platform/device/haptics.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "screens/sound_seam.h"

namespace {

constexpr std::size_t kOnFace = 0;
constexpr std::size_t kOffFace = 1;

// A face the theme has not given (or an empty name) leaves the button's picture as it is.
void setFace(const plat::Ref<plat::Button>& button, const std::vector<std::string>& faces, std::size_t face) {
    plat::Button* b = button.get();
    if (!b || face >= faces.size() || faces[face].empty()) return;
    if (plat::Image* image = b->gameObject()->GetComponent<plat::Image>()) image->SetSprite(faces[face]);
}

// An unwired or vanished source is skipped, so a scene may leave either one out.
void setEnabled(const plat::Ref<plat::AudioSource>& source, bool on) {
    if (plat::AudioSource* s = source.get()) s->SetEnabled(on);
}

}  // namespace

void SoundManager::Describe(plat::TypeBuilder<SoundManager>& t) {
    t.field("levelStartSound", &SoundManager::levelStartSound)
        .field("setBlockSound", &SoundManager::setBlockSound)
        .field("rightBlockSound", &SoundManager::rightBlockSound)
        .field("wrongBlockSound", &SoundManager::wrongBlockSound)
        .field("buttonTapSound", &SoundManager::buttonTapSound)
        .field("takeBlockSound", &SoundManager::takeBlockSound)
        .field("bgSound", &SoundManager::bgSound)
        .field("soundAudioSource", &SoundManager::soundAudioSource)
        .field("nusicAudioSource", &SoundManager::nusicAudioSource)
        .field("soundBtn", &SoundManager::soundBtn)
        .field("soundBtn2", &SoundManager::soundBtn2)
        .field("musicBtn", &SoundManager::musicBtn)
        .field("vibBtn", &SoundManager::vibBtn)
        .field("vibBtn2", &SoundManager::vibBtn2)
        .field("soundSprites", &SoundManager::soundSprites)
        .field("musicSprites", &SoundManager::musicSprites)
        .field("vibSprites", &SoundManager::vibSprites)
        .op("LevelStartSound", &SoundManager::LevelStartSound)
        .op("ButtonTapSound", &SoundManager::ButtonTapSound)
        .op("TakeBlockSound", &SoundManager::TakeBlockSound)
        .op("RightBlockSound", &SoundManager::RightBlockSound)
        .op("SetLineBlock", &SoundManager::SetLineBlock)
        .op("WrongBlockSound", &SoundManager::WrongBlockSound)
        .op("SoundBtn", &SoundManager::SoundBtn)
        .op("MusicBtn", &SoundManager::MusicBtn)
        .op("VibrateBtn", &SoundManager::VibrateBtn)
        .op("SoundFun", &SoundManager::SoundFun)
        .op("MusicFun", &SoundManager::MusicFun)
        .op("VibrateFun", &SoundManager::VibrateFun)
        .op("PlayBGSound", &SoundManager::PlayBGSound);
}

void SoundManager::Start() {
    // The first live manager keeps the shared reference; a second one in the scene does not
    // displace it.
    if (!Instance) Instance = plat::Ref<SoundManager>(this);
    // Load every clip now rather than on the first tap, so a missing file shows up at start.
    for (const plat::AudioClip* c : {&levelStartSound, &setBlockSound, &rightBlockSound, &wrongBlockSound,
                                     &buttonTapSound, &takeBlockSound})
        c->id();
    // Run after the clips are loaded. These read the switches and write none; the music call also
    // starts the track when music is on.
    SoundFun();
    MusicFun();
    VibrateFun();
}

void SoundManager::OnDestroy() {
    // Only the registered manager clears the reference, so the end of a duplicate leaves the other
    // in place. The unchecked pointer is enough because it is compared and not followed.
    if (Instance.getUnchecked() == this) Instance.reset();
}

// ---- Effects ----

void SoundManager::playEffect(const plat::AudioClip& clip) {
    // Reads the stored value at each request, so a change counts from the next effect on. Any
    // value but 0 mutes, 2 as well as 1.
    if (Sound != 0) return;
    if (plat::AudioSource* s = soundAudioSource.get()) s->PlayOneShot(clip);
}

void SoundManager::LevelStartSound() { playEffect(levelStartSound); }
void SoundManager::ButtonTapSound() { playEffect(buttonTapSound); }
void SoundManager::TakeBlockSound() { playEffect(takeBlockSound); }
void SoundManager::RightBlockSound() { playEffect(rightBlockSound); }
void SoundManager::SetLineBlock() { playEffect(setBlockSound); }
void SoundManager::WrongBlockSound() { playEffect(wrongBlockSound); }

// Lets a caller without this class's methods ask for an effect by its operation name. The match is
// exact, case included.
bool SoundManager::PlayEffect(std::string_view operation) {
    struct Effect {
        std::string_view name;
        void (SoundManager::*play)();
    };
    // Names paired with member functions; a new effect needs a row here as well as its own method
    // to be reachable by name.
    static constexpr Effect kEffects[] = {
        {"LevelStartSound", &SoundManager::LevelStartSound}, {"ButtonTapSound", &SoundManager::ButtonTapSound},
        {"TakeBlockSound", &SoundManager::TakeBlockSound},   {"RightBlockSound", &SoundManager::RightBlockSound},
        {"SetLineBlock", &SoundManager::SetLineBlock},       {"WrongBlockSound", &SoundManager::WrongBlockSound},
    };
    for (const Effect& e : kEffects) {
        if (e.name != operation) continue;
        (this->*e.play)();
        // True means the name is known, not that something was heard: with effects switched off
        // playEffect returns silently and the answer is still true.
        return true;
    }
    return false;
}

// ---- Switches ----

void SoundManager::SoundBtn() { Sound = Sound == 0 ? 1 : 0; }
// The assignment is Setting's own operator, so this one line stores, redraws and starts or
// disables the music. A stored 0 becomes 1 (off); a stored 1 or 2 becomes 0 (on).
void SoundManager::MusicBtn() { Music = Music == 0 ? 1 : 0; }
void SoundManager::VibrateBtn() { Vibrate = Vibrate == 0 ? 1 : 0; }

// Must only read Sound: assigning to it here would call this method again without end. The same
// holds for MusicFun and VibrateFun with their switches.
void SoundManager::SoundFun() {
    const bool on = Sound.on();
    setFace(soundBtn2, soundSprites, on ? kOnFace : kOffFace);
    setFace(soundBtn, soundSprites, on ? kOnFace : kOffFace);
    // Acts on the source itself, in addition to the test playEffect makes before each new effect.
    setEnabled(soundAudioSource, on);
}

void SoundManager::MusicFun() {
    const bool on = Music.on();
    setFace(musicBtn, musicSprites, on ? kOnFace : kOffFace);
    // Enabled before the Play below, so the track is started on a source that is already on.
    setEnabled(nusicAudioSource, on);
    // Played again from the start on every call while on, so a theme change restarts the track.
    if (on)
        if (plat::AudioSource* s = nusicAudioSource.get()) s->Play();
}

void SoundManager::VibrateFun() {
    const bool on = Vibrate.on();
    setFace(vibBtn, vibSprites, on ? kOnFace : kOffFace);
    setFace(vibBtn2, vibSprites, on ? kOnFace : kOffFace);
    // The game holds a copy of the switch. With no game present the copy is skipped, and the
    // stored value reaches a later game at the next call of this method.
    if (Game* game = Game::instance_.get()) game->canVibrate = on;
    // Either way nothing left over keeps buzzing; switching off also ends a controller's rumble.
    plat::Haptics::StopAll();
}

// Starts the track without reading the Music switch or touching the button's face, unlike
// MusicFun.
void SoundManager::PlayBGSound() {
    if (plat::AudioSource* s = nusicAudioSource.get()) s->Play();
}
