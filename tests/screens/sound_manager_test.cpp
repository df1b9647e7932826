/*
 * Follows the sound, music and vibration switches from their stored values to what is heard, drawn
 * and felt. The fixture attaches a counting audio backend and a fake rumble device, stores the
 * switches, and then starts a scene in which five buttons are wired to one manager. Tests press
 * those buttons, call the manager directly, or come in through the hooks of the shell and the
 * game, and then read the stored values, button pictures and recorded requests. The devices, hooks
 * and stored values live outside the scene, so they are put in place before it is built and the
 * devices and hooks are released before the fixture goes.
 */
#include "screens/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/backends/headless/silent_audio.h"
#include "platform/engine/assets.h"
#include "platform/device/haptics.h"
#include "platform/engine/scene_loader.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/sound_seam.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/support/test_world.h"

namespace {

using enginetest::kFrame;
using Kind = plat::Haptics::Request::Kind;

// Silent audio that also counts how often the music was (re)started from the beginning.
class CountingAudio final : public plat::AudioBackend {
public:
    plat::ClipId load(const std::string& path) override { return silent.load(path); }
    void playOneShot(plat::ClipId clip, float volume) override { silent.playOneShot(clip, volume); }
    void playMusic(plat::ClipId clip, bool loop, float volume) override {
        // Every call counts, even while music is already playing, because musicPlaying alone
        // cannot tell a restart from music that simply went on.
        ++musicStarts;
        silent.playMusic(clip, loop, volume);
    }
    void stopMusic() override { silent.stopMusic(); }
    void setMusicVolume(float volume) override { silent.setMusicVolume(volume); }
    bool musicPlaying() const override { return silent.musicPlaying(); }

    // File names of the one-shots heard, oldest first.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        // The record holds clip ids, so each one is turned back into its path and cut after the
        // last slash: "sounds/button_tap.wav" becomes "button_tap.wav". For a path without a
        // slash, npos + 1 wraps round to 0 and the whole name is kept.
        for (const auto& p : silent.oneShots()) {
            const std::string& path = silent.clipPath(p.clip);
            out.push_back(path.substr(path.find_last_of('/') + 1));
        }
        return out;
    }

    // Public, so that tests can read the record of one-shots, the volume and the loop flag
    // directly.
    plat::SilentAudio silent;
    int musicStarts = 0;
};

// Two sound switches, one music switch and two vibration switches, each clicking the manager.
constexpr const char* kScene = R"({"objects": [
  {"name": "SoundManager", "components": [{"type": "SoundManager",
     "levelStartSound": "sounds/level_start.wav", "setBlockSound": "sounds/set_block.wav",
     "rightBlockSound": "sounds/right_block.wav", "wrongBlockSound": "sounds/wrong_block.wav",
     "buttonTapSound": "sounds/button_tap.wav", "takeBlockSound": "sounds/take_block.wav",
     "bgSound": "sounds/music.ogg",
     "soundAudioSource": "/SoundManager/Effects", "nusicAudioSource": "/SoundManager/Music",
     "soundBtn": "/UI/Sound", "soundBtn2": "/UI/Sound2", "musicBtn": "/UI/Music",
     "vibBtn": "/UI/Vib", "vibBtn2": "/UI/Vib2",
     "soundSprites": ["Blue/ui/soundOnImage", "Blue/ui/soundOffImage"],
     "musicSprites": ["Blue/ui/musicOnImage", "Blue/ui/MusicOffImage"],
     "vibSprites": ["Blue/ui/vibOnImage", "Blue/ui/vibOffImage"]}],
   "children": [
     {"name": "Effects", "components": [{"type": "AudioSource"}]},
     {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/music.ogg", "loop": true, "volume": 0.5}]}
   ]},
  {"name": "GameController", "components": [{"type": "Game"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Sound", "components": [{"type": "Image", "sprite": "x"}, {"type": "Button", "onClick": ["/SoundManager:SoundManager.SoundBtn"]}]},
    {"name": "Sound2", "components": [{"type": "Image", "sprite": "x"}, {"type": "Button", "onClick": ["/SoundManager:SoundManager.SoundBtn"]}]},
    {"name": "Music", "components": [{"type": "Image", "sprite": "x"}, {"type": "Button", "onClick": ["/SoundManager:SoundManager.MusicBtn"]}]},
    {"name": "Vib", "components": [{"type": "Image", "sprite": "x"}, {"type": "Button", "onClick": ["/SoundManager:SoundManager.VibrateBtn"]}]},
    {"name": "Vib2", "components": [{"type": "Image", "sprite": "x"}, {"type": "Button", "onClick": ["/SoundManager:SoundManager.VibrateBtn"]}]}
  ]}
]})";

// The fake device is a plain function with no state of its own, so its record lives here and SetUp
// empties it for each test.
std::vector<std::string> rumbles;  // "low,high,ms" per call of the fake controller
bool fakeRumble(float low, float high, std::uint32_t ms) {
    // Strengths are reduced to 0 or 1 so that tests need not depend on exact values: low 0.4, high
    // 0 for 50 ms is written "1,0,50", and a stop is written "0,0,0".
    rumbles.push_back(std::to_string(low > 0) + "," + std::to_string(high > 0) + "," + std::to_string(ms));
    return true;
}

struct SoundFixture : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        // The backend is attached before the scene exists, so that the files the scene loads go
        // through it. It is a member of the fixture, which is why TearDown has to detach it before
        // the fixture is destroyed.
        plat::Audio::attach(&audio);
        plat::Haptics::setRumbleDevice(&fakeRumble);
        plat::Haptics::clearRequests();
        rumbles.clear();
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "test"));
    }
    void TearDown() override {
        plat::Audio::attach(nullptr);
        plat::Haptics::setRumbleDevice(nullptr);
        // Once the scene has started, these hooks lead to its manager. They are emptied so that a
        // later test cannot call into a world that is gone.
        shell_sound::buttonTap = nullptr;
        shell_sound::levelStart = nullptr;
        TestWorld::TearDown();
    }

    // Stored switches first, as a previous run left them; then the scene and its Start.
    void start(int sound = 0, int music = 0, int vibrate = 0) {
        // All three switches are written on every start, so a test that starts several times never
        // inherits a value from its previous round.
        setInt("Sound", sound);
        setInt("Music", music);
        setInt("Vibrate", vibrate);
        startScene();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(SoundManager::Instance);
    }
    static void setInt(const char* key, int v) { plat::Prefs::store().setInt(key, v); }
    // -99 means that nothing is stored; no test stores that value itself.
    static int getInt(const char* key) { return plat::Prefs::store().getInt(key, -99); }
    // The instance is looked up on every call, so after a scene reload this reaches the new
    // manager and not the old one. The same goes for game() below.
    SoundManager& sm() { return *SoundManager::Instance; }
    Game& game() { return *Game::instance_; }
    std::string face(const char* button) {
        return world.FindPath(std::string("/UI/") + button)->GetComponent<plat::Image>()->sprite;
    }
    // This goes through the onClick entry in the scene data, so it tests the wiring as well as the
    // method behind it.
    void click(const char* button) { world.FindPath(std::string("/UI/") + button)->GetComponent<plat::Button>()->Click(); }
    // The order matters, because the fresh-install test compares the list of files heard with
    // exactly this sequence.
    void playAllSix() {
        sm().LevelStartSound();
        sm().ButtonTapSound();
        sm().TakeBlockSound();
        sm().RightBlockSound();
        sm().SetLineBlock();
        sm().WrongBlockSound();
    }
    std::string musicFile() { return audio.silent.clipPath(audio.silent.music()); }

    CountingAudio audio;
};

TEST_F(SoundFixture, FreshInstallHasEverythingOn) {
    // start() is not used here, since it would store three zeros and hide the difference between a
    // missing value and a stored 0.
    world.buildScene(0);  // nothing stored at all
    world.runFrame(kFrame);
    for (const char* b : {"Sound", "Sound2"}) EXPECT_EQ(face(b), "Blue/ui/soundOnImage") << b;
    EXPECT_EQ(face("Music"), "Blue/ui/musicOnImage");
    for (const char* b : {"Vib", "Vib2"}) EXPECT_EQ(face(b), "Blue/ui/vibOnImage") << b;

    EXPECT_TRUE(audio.silent.musicPlaying());
    EXPECT_EQ(musicFile(), plat::Assets::path("sounds/music.ogg"));
    EXPECT_TRUE(audio.silent.musicLoops());
    // The volume comes from the Music source in the scene data, not from the manager.
    EXPECT_FLOAT_EQ(audio.silent.musicVolume(), 0.5f);

    playAllSix();
    EXPECT_EQ(audio.heard(), (std::vector<std::string>{"level_start.wav", "button_tap.wav", "take_block.wav",
                                                       "right_block.wav", "set_block.wav", "wrong_block.wav"}));
    EXPECT_TRUE(game().canVibrate);
    // The switches were only read: a fresh install stores nothing.
    EXPECT_EQ(getInt("Sound"), -99);
}

// Any stored value but 0 is off, and pressing a switch that is off stores 0.
TEST_F(SoundFixture, EachSwitchReadsZeroAsOnAndAnythingElseAsOff) {
    struct Case {
        int stored;
        bool on;
        int afterPress;
    };
    // A press does not count up or down but goes to 1 from on and to 0 from any off value: a
    // stored 2 reads as off, and one press leaves 0, which is on.
    const Case cases[] = {{0, true, 1}, {1, false, 0}, {2, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // One switch at a time, the other two left on, so a mix-up of keys shows.
        start(c.stored, 0, 0);
        // The property hands back the raw stored number, so 2 stays 2 and is not turned into 1.
        EXPECT_EQ(sm().Sound.get(), c.stored);
        EXPECT_EQ(face("Sound"), c.on ? "Blue/ui/soundOnImage" : "Blue/ui/soundOffImage");
        EXPECT_EQ(face("Sound2"), face("Sound"));
        // Whatever was played by earlier rounds is dropped, so the count covers the single effect
        // below.
        audio.silent.clearRecord();
        sm().TakeBlockSound();
        EXPECT_EQ(audio.silent.oneShots().size(), c.on ? 1u : 0u);
        EXPECT_TRUE(audio.silent.musicPlaying());
        // The second button is pressed and the first one's picture is checked, because both stand
        // for one switch and must be redrawn together.
        click("Sound2");
        EXPECT_EQ(getInt("Sound"), c.afterPress);
        EXPECT_EQ(face("Sound"), c.on ? "Blue/ui/soundOffImage" : "Blue/ui/soundOnImage");

        // A new start in the same test: the sound switch goes back to 0, and the music switch now
        // takes the value under test.
        start(0, c.stored, 0);
        EXPECT_EQ(sm().Music.get(), c.stored);
        EXPECT_EQ(face("Music"), c.on ? "Blue/ui/musicOnImage" : "Blue/ui/MusicOffImage");
        EXPECT_EQ(audio.silent.musicPlaying(), c.on);
        click("Music");
        EXPECT_EQ(getInt("Music"), c.afterPress);
        EXPECT_EQ(audio.silent.musicPlaying(), !c.on);

        start(0, 0, c.stored);
        EXPECT_EQ(sm().Vibrate.get(), c.stored);
        EXPECT_EQ(face("Vib"), c.on ? "Blue/ui/vibOnImage" : "Blue/ui/vibOffImage");
        EXPECT_EQ(face("Vib2"), face("Vib"));
        // The game keeps its own copy of the vibration state, which the manager has to set at
        // start and again on each press.
        EXPECT_EQ(game().canVibrate, c.on);
        click("Vib");
        EXPECT_EQ(getInt("Vibrate"), c.afterPress);
        EXPECT_EQ(game().canVibrate, !c.on);
        EXPECT_EQ(face("Vib2"), c.on ? "Blue/ui/vibOffImage" : "Blue/ui/vibOnImage");
    }
}

TEST_F(SoundFixture, SoundOffSilencesEveryEffectByEveryRouteButNotTheMusic) {
    // Sound is off and music on. The effects are then tried by three routes: the manager's own
    // methods, the shell's hooks and the game's hook.
    start(1);
    playAllSix();
    shell_sound::ButtonTapSound();
    shell_sound::LevelStartSound();
    // Calling an empty hook would end the test with an exception, so its presence is asserted
    // first.
    ASSERT_TRUE(game().playSoundEffect);
    game().playSoundEffect("RightBlockSound");
    EXPECT_EQ(audio.silent.oneShotCount(), 0u);
    EXPECT_TRUE(audio.silent.musicPlaying());
    // The effects source is switched off too, so even a direct one-shot stays silent.
    sm().soundAudioSource->PlayOneShot(sm().takeBlockSound);
    EXPECT_EQ(audio.silent.oneShotCount(), 0u);

    sm().Sound = 0;  // the property writes and applies
    EXPECT_EQ(getInt("Sound"), 0);
    EXPECT_EQ(face("Sound2"), "Blue/ui/soundOnImage");
    shell_sound::ButtonTapSound();
    game().playSoundEffect("SetLineBlock");
    // Only the two effects asked for after switching on are heard; the silenced ones are dropped,
    // not saved up.
    EXPECT_EQ(audio.heard(), (std::vector<std::string>{"button_tap.wav", "set_block.wav"}));
}

// The switch is read at every effect, not remembered: a value stored behind the manager's back
// (2, never applied) silences the next effect although the source is still enabled.
TEST_F(SoundFixture, EffectsReadTheStoredSwitchEachTime) {
    start();
    setInt("Sound", 2);
    sm().ButtonTapSound();
    game().playSoundEffect("TakeBlockSound");
    EXPECT_EQ(audio.silent.oneShotCount(), 0u);
    // Storing 0 is enough to be heard again without applying anything, because the source has
    // stayed enabled since the start.
    setInt("Sound", 0);
    sm().ButtonTapSound();
    EXPECT_EQ(audio.heard(), (std::vector<std::string>{"button_tap.wav"}));
}

TEST_F(SoundFixture, GameSeamPlaysOnlyEffectNames) {
    start();
    for (const char* name : {"TakeBlockSound", "RightBlockSound", "SetLineBlock"}) game().playSoundEffect(name);
    // The name belongs to a real method of the manager, so the lookup must be limited to effects
    // and cannot accept just any method name. The next line differs from a valid name only in its
    // capitals, which shows that names are matched exactly.
    EXPECT_FALSE(sm().PlayEffect("SoundBtn"));  // not an effect: must not flip the switch
    EXPECT_FALSE(sm().PlayEffect("takeblocksound"));
    EXPECT_EQ(getInt("Sound"), 0);
    EXPECT_EQ(audio.heard(), (std::vector<std::string>{"take_block.wav", "right_block.wav", "set_block.wav"}));
}

TEST_F(SoundFixture, MusicRestartsFromTheBeginningWheneverItIsAppliedOn) {
    start();
    // Starting the scene plays the music once. A second start, for instance by the source on its
    // own, would make this 2.
    EXPECT_EQ(audio.musicStarts, 1);
    sm().MusicFun();  // a theme change while on
    EXPECT_EQ(audio.musicStarts, 2);
    // Switching off stops the music and also disables its source; that is what keeps the later
    // PlayBGSound call silent. The count therefore goes 1, 2, stays at 2 through both calls made
    // while off, and reaches 3 when the switch is turned on again.
    sm().MusicBtn();
    EXPECT_FALSE(audio.silent.musicPlaying());
    EXPECT_FALSE(sm().nusicAudioSource->enabled);
    sm().MusicFun();  // re-applying off never starts it
    sm().PlayBGSound();  // a disabled source stays silent
    EXPECT_EQ(audio.musicStarts, 2);
    EXPECT_FALSE(audio.silent.musicPlaying());
    sm().MusicBtn();
    EXPECT_EQ(audio.musicStarts, 3);
    EXPECT_TRUE(audio.silent.musicPlaying());
}

TEST_F(SoundFixture, NewThemeFacesKeepEachSwitchState) {
    // Sound is off, music is on, and vibration is off through the unusual value 5, so that a
    // rewrite to 1 would be noticed.
    start(1, 0, 5);
    // In each list the first picture is for on and the second for off. Assigning a list draws
    // nothing; the faces change when the three methods below apply the switches again.
    sm().soundSprites = {"Dark/ui/soundOnImage", "Dark/ui/soundOffImage"};
    sm().musicSprites = {"Dark/ui/musicOnImage", "Dark/ui/MusicOffImage"};
    sm().vibSprites = {"Dark/ui/vibOnImage", "Dark/ui/vibOffImage"};
    sm().SoundFun();
    sm().MusicFun();
    sm().VibrateFun();
    EXPECT_EQ(face("Sound"), "Dark/ui/soundOffImage");
    EXPECT_EQ(face("Sound2"), "Dark/ui/soundOffImage");
    EXPECT_EQ(face("Music"), "Dark/ui/musicOnImage");
    EXPECT_EQ(face("Vib"), "Dark/ui/vibOffImage");
    EXPECT_EQ(face("Vib2"), "Dark/ui/vibOffImage");
    EXPECT_EQ(getInt("Vibrate"), 5);  // redrawing never rewrites a stored value
    // A theme that gives no pictures leaves the faces alone.
    sm().soundSprites.clear();
    // The press turns sound on, yet the face still shows the off picture, because the empty list
    // offers nothing to replace it with.
    sm().SoundBtn();
    EXPECT_EQ(face("Sound"), "Dark/ui/soundOffImage");
}

TEST_F(SoundFixture, VibrateFunWritesCanVibrateAndStopsHaptics) {
    start();
    ASSERT_TRUE(game().playPlacementHaptic);
    game().playPlacementHaptic();
    ASSERT_FALSE(plat::Haptics::requests().empty());
    // The reference points into the list of requests, so it must not be used after the list is
    // cleared below.
    const auto& played = plat::Haptics::requests().back();
    EXPECT_EQ(played.kind, Kind::Play);
    EXPECT_EQ(played.type, plat::HapticType::MediumImpact);

    plat::Haptics::clearRequests();
    rumbles.clear();
    // Set by hand, so that the false expected next can only come from writing the switch.
    game().canVibrate = true;
    sm().Vibrate = 1;
    EXPECT_FALSE(game().canVibrate);
    // The size is asserted before the first entry is read, and exactly one request means that
    // switching off stops haptics once and plays nothing.
    ASSERT_EQ(plat::Haptics::requests().size(), 1u);
    EXPECT_EQ(plat::Haptics::requests()[0].kind, Kind::StopAll);
    EXPECT_EQ(rumbles, (std::vector<std::string>{"0,0,0"}));  // the controller's rumble ends too

    plat::Haptics::clearRequests();
    // The stored 1 becomes 0, so this press switches vibration back on.
    sm().VibrateBtn();
    EXPECT_TRUE(game().canVibrate);
    ASSERT_EQ(plat::Haptics::requests().size(), 1u);  // switching on stops leftovers as well
    EXPECT_EQ(plat::Haptics::requests()[0].kind, Kind::StopAll);
    EXPECT_EQ(plat::Haptics::playCount(), 0u);  // switching never buzzes by itself
}

TEST_F(SoundFixture, AReloadedSceneHasANewManagerThatTheHooksReach) {
    // Sound is on, but music and vibration are off. A new manager that fell back on defaults
    // instead of the stored values would be caught by the two checks after the reload.
    start(0, 1, 1);
    // The Ref does not keep the manager alive; it turns false when the old scene is destroyed.
    const plat::Ref<SoundManager> first = SoundManager::Instance;
    // The number of loaded files is noted before the reload, to be compared at the end.
    const std::size_t filesLoaded = audio.silent.clipPaths().size();
    world.LoadScene(0);
    world.runFrame(kFrame);  // the old scene goes at the end of this frame, the new one is built
    world.runFrame(kFrame);  // and starts
    ASSERT_TRUE(SoundManager::Instance);
    EXPECT_FALSE(first);  // the old manager is gone; Instance is the new one's
    EXPECT_FALSE(game().canVibrate);  // the new game controller got the stored switch
    EXPECT_FALSE(audio.silent.musicPlaying());
    audio.silent.clearRecord();
    // One effect goes through the shell's hook and one through the new game's. Hearing each
    // exactly once shows that both lead to the new manager and that the old one no longer answers.
    shell_sound::LevelStartSound();
    game().playSoundEffect("TakeBlockSound");
    EXPECT_EQ(audio.heard(), (std::vector<std::string>{"level_start.wav", "take_block.wav"}));
    // Files are loaded once, not again for every new scene.
    EXPECT_EQ(audio.silent.clipPaths().size(), filesLoaded);
}

}  // namespace
