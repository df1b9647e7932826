// The app shell's screens in a small world built from scene data: the splash on a cold start only,
// the spinners, the pause toggle and its banner, the tutorial chain handing the board back, the
// eye button and the panels that flip themselves.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_item.h"
#include "screens/dontdestroy.h"
#include "screens/eye_button.h"
#include "screens/game_manager.h"
#include "screens/game_over_panel.h"
#include "screens/home_screen_panel.h"
#include "screens/panel_animator.h"
#include "screens/pause_panel.h"
#include "screens/rotate.h"
#include "game/service_seams.h"
#include "screens/settings.h"
#include "tests/support/test_world.h"
#include "screens/sound_seam.h"
#include "screens/tutorial_manager.h"
#include "tests/platform/engine/engine_test_support.h"

namespace {

using enginetest::kFrame;

// PausePanel sits on Ui and not on the menu it opens, while Settings sits on the very panel it
// flips. The eye button is wired to the Screen child, whereas GameOverPanel flips its own object.
// Each tutorial panel's onEnd names an object path, a component and a method, and all three lead
// back to the manager on their parent.
constexpr const char* kScene = R"({"objects": [
  {"name": "AppShell", "components": [{"type": "GameManager",
     "splashScreen": "/Ui/Splash", "pausePanelBtns": "/Ui/Pause", "ray": "/Ui/Ray",
     "loader": "/Ui/Loader", "dailyRewardPanel": "/Ui/Daily"}]},
  {"name": "PlayArea", "components": [{"type": "TouchItem"}]},
  {"name": "Ui", "components": [{"type": "Canvas"}, {"type": "PausePanel", "pausePanelBtns": "/Ui/Pause"}], "children": [
    {"name": "Splash", "active": false},
    {"name": "Pause", "active": false},
    {"name": "Daily", "active": true},
    {"name": "Ray"},
    {"name": "Loader"},
    {"name": "Settings", "active": false, "components": [{"type": "Settings"}]},
    {"name": "GameOver", "components": [{"type": "GameOverPanel"}], "children": [{"name": "Screen"}]},
    {"name": "Eye", "components": [{"type": "Button"}, {"type": "EyeButton", "gameOverPanel": "/Ui/GameOver/Screen"}]},
    {"name": "Spinner", "rot": 10, "components": [{"type": "Rotate"}]}
  ]},
  {"name": "Keeper", "components": [{"type": "Dontdestroy"}]},
  {"name": "Tutorial", "active": false, "components": [{"type": "TutorialManager",
     "secondPanel": "/Tutorial/Second", "thardPanel": "/Tutorial/Third", "tutorialCanvas": "/Tutorial"}], "children": [
    {"name": "First", "components": [{"type": "PanelAnimator", "duration": 0.5, "onEnd": ["/Tutorial:TutorialManager.FirstPanelAimEnd"]}]},
    {"name": "Second", "active": false, "components": [{"type": "PanelAnimator", "duration": 0.5, "onEnd": ["/Tutorial:TutorialManager.SecondPanelAimEnd"]}]},
    {"name": "Third", "active": false, "components": [{"type": "PanelAnimator", "duration": 0.5, "onEnd": ["/Tutorial:TutorialManager.ThardPanelAimEnd"]}]}
  ]}
]})";

struct ShellTest : testsupport::TestWorld {
    int taps = 0, banners = 0;

    void SetUp() override {
        TestWorld::SetUp();
        // This flag is static and the first frame clears it, so each test has to set it again to
        // get a cold start.
        GameManager::gameWasQuit = true;
        // Both hooks capture the fixture, so TearDown must empty them before the fixture is
        // destroyed.
        shell_sound::buttonTap = [this] { ++taps; };
        shell_services::showBanner = [this] { ++banners; };
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "shell test"));
        // Built without a frame: each test runs the scene's first frame itself.
        world.buildScene(0);
    }
    void TearDown() override {
        shell_sound::buttonTap = nullptr;
        shell_services::showBanner = nullptr;
        TestWorld::TearDown();
    }

    // Time is counted in frames of a hundredth of a second, so 0.15 gives 15 frames. The added
    // half rounds to the nearest frame; plain truncation would lose one whenever the product lands
    // just below a whole number.
    void seconds(double s) { frames(static_cast<int>(s * 100 + 0.5)); }
    plat::Object* at(const char* path) { return world.FindPath(path); }
    template <class T>
    T* on(const char* path) {
        // The object must exist, since it is used unchecked.
        return at(path)->GetComponent<T>();
    }
};

TEST_F(ShellTest, TheSplashShowsForThreeSecondsOnAColdStartOnly) {
    // The first frame shows the splash and uses up the cold-start flag.
    frames(1);
    EXPECT_TRUE(at("/Ui/Splash")->activeSelf());
    EXPECT_FALSE(GameManager::gameWasQuit);
    // 1 + 290 frames is about 2.91 seconds and the splash is still up. The 15 frames after that
    // make 3.06 seconds, so the two checks enclose the three-second mark.
    seconds(2.9);
    EXPECT_TRUE(at("/Ui/Splash")->activeSelf());
    seconds(0.15);
    EXPECT_FALSE(at("/Ui/Splash")->activeSelf());

    // Home and Restart reload the scene; the process has already shown its splash.
    world.LoadScene(0);
    // The old scene is replaced in the first of these frames, and the new one starts in the
    // second. The flag is not set again here, which is what makes this start a warm one.
    frames(2);
    EXPECT_FALSE(at("/Ui/Splash")->activeSelf());
    EXPECT_NE(GameManager::Instance.get(), nullptr);
}

// The ray covers 30 degrees a second, or 0.3 a frame, so its tolerance allows two frames. The
// loader covers 1.5 degrees a frame, so its tolerance allows little more than one. The loader's
// angle is expected to run on past -360 without being wrapped.
TEST_F(ShellTest, TheRayTurnsSixtyDegreesBackEveryTwoSecondsAndTheLoaderSpinsBackwards) {
    frames(1);
    seconds(1.0);
    // From 0 towards 300 the short way, linearly: half way is -30 degrees.
    EXPECT_NEAR(at("/Ui/Ray")->transform.localEulerAngles.z, -30.0f, 0.6f);
    seconds(1.5);
    // The loop restarts from 0, so half a second into the second loop is -15.
    EXPECT_NEAR(at("/Ui/Ray")->transform.localEulerAngles.z, -15.0f, 0.6f);
    // 2.5 s at -150 degrees a second.
    EXPECT_NEAR(at("/Ui/Loader")->transform.localEulerAngles.z, -375.0f, 2.0f);
}

TEST_F(ShellTest, PauseTogglesTheMenuAndShowsTheBannerOnOpeningOnly) {
    frames(1);
    auto* pause = on<PausePanel>("/Ui");
    // The same method opens and closes the menu, with a tap each time, but the banner is asked for
    // on the opening call alone: two taps, one banner.
    pause->ShowHidePausePanel();
    EXPECT_TRUE(at("/Ui/Pause")->activeSelf());
    pause->ShowHidePausePanel();
    EXPECT_FALSE(at("/Ui/Pause")->activeSelf());
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(taps, 2);

    pause->ShowHidePausePanel();
    pause->ResumeBtn();
    EXPECT_FALSE(at("/Ui/Pause")->activeSelf());
    EXPECT_EQ(taps, 3);  // Resume plays no tap

    // A banner that fails does not keep the menu shut.
    shell_services::showBanner = [] { throw std::runtime_error("no banner today"); };
    // The exception has to be caught below this call, because one that escaped would end the test
    // as a failure.
    pause->ShowHidePausePanel();
    EXPECT_TRUE(at("/Ui/Pause")->activeSelf());
}

TEST_F(ShellTest, TheTutorialChainsItsPanelsAndGivesTheBoardItsTouchesBack) {
    frames(1);
    auto* touch = on<plat::TouchItem>("/PlayArea");
    touch->enabled = false;  // as Play leaves it
    // The first panel's half second starts here, as its parent was inactive until now.
    at("/Tutorial")->SetActive(true);
    // Each panel runs for 0.5 seconds. The checks fall at about 0.45, 0.55, 1.1 and 1.65 seconds,
    // so each hand-over has a few frames to spare after 0.5, 1.0 and 1.5.
    seconds(0.45);
    EXPECT_FALSE(at("/Tutorial/Second")->activeSelf());
    seconds(0.1);
    EXPECT_TRUE(at("/Tutorial/Second")->activeSelf());
    EXPECT_FALSE(at("/Tutorial/Third")->activeSelf());
    EXPECT_FALSE(touch->enabled);
    seconds(0.55);
    EXPECT_TRUE(at("/Tutorial/Third")->activeSelf());
    // Panels that have been shown stay until the canvas goes.
    EXPECT_TRUE(at("/Tutorial/First")->activeSelf());
    // The board must stay deaf through the whole chain; only the end of the third panel turns its
    // touches on, together with closing the canvas.
    EXPECT_FALSE(touch->enabled);
    seconds(0.55);
    EXPECT_FALSE(at("/Tutorial")->activeSelf());
    EXPECT_TRUE(touch->enabled);
}

TEST_F(ShellTest, HoldingTheEyeButtonHidesTheGameOverScreenUntilReleased) {
    frames(1);
    auto* button = on<plat::Button>("/Ui/Eye");
    plat::Object* screen = at("/Ui/GameOver/Screen");
    // The pressed state is written directly, in place of a finger held on the button.
    button->pressed = true;
    frames(1);
    EXPECT_TRUE(on<EyeButton>("/Ui/Eye")->buttonPressed);
    EXPECT_FALSE(screen->activeSelf());
    frames(5);
    EXPECT_FALSE(screen->activeSelf());
    button->pressed = false;
    frames(1);
    EXPECT_TRUE(screen->activeSelf());
    // While the eye button's object is active it keeps the screen shown.
    screen->SetActive(false);
    frames(1);
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(ShellTest, PanelsWithTheirOwnToggleFlipThemselves) {
    frames(1);
    // The object is inactive at this point, so the method has to work on a component whose object
    // is not shown.
    on<Settings>("/Ui/Settings")->ShowHideSettingsPanel();
    EXPECT_TRUE(at("/Ui/Settings")->activeSelf());
    on<Settings>("/Ui/Settings")->ShowHideSettingsPanel();
    EXPECT_FALSE(at("/Ui/Settings")->activeSelf());
    EXPECT_EQ(taps, 2);
    // This flips the GameOver object itself, not the Screen child that the eye button controls.
    on<GameOverPanel>("/Ui/GameOver")->ShowHidePanel();
    EXPECT_FALSE(at("/Ui/GameOver")->activeSelf());
    EXPECT_EQ(taps, 2);  // no tap for the game-over toggle
    // This one is no toggle: it only switches the panel off.
    GameManager::Instance->DailyPanelOff();
    EXPECT_FALSE(at("/Ui/Daily")->activeSelf());
}

TEST_F(ShellTest, RotateSpinsAboutTheVerticalAxisFromItsStartingAngles) {
    frames(1);
    // Half a second for 50 degrees means 100 degrees a second, one degree a frame. The z angle
    // given in the scene must come through unchanged.
    seconds(0.5);
    const plat::Vec3 a = at("/Ui/Spinner")->transform.localEulerAngles;
    EXPECT_NEAR(a.y, 50.0f, 1.5f);
    EXPECT_FLOAT_EQ(a.z, 10.0f);
}

TEST_F(ShellTest, AnObjectMarkedToSurviveOutlivesASceneReload) {
    frames(1);
    plat::Object* keeper = at("/Keeper");
    // A Ref turns false once its object is destroyed, so it can be tested after the reload where a
    // raw pointer could not.
    const plat::Ref<plat::Object> kept(keeper);
    EXPECT_TRUE(keeper->survivesSceneLoad());
    // The splash is the counter-check: it carries no mark, and its loss proves that the reload
    // really removed the old scene.
    const plat::Ref<plat::Object> splash(at("/Ui/Splash"));
    world.LoadScene(0);
    frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(splash);
}

// No frame runs here, so the rate has to be in place once SetUp has built the scene.
TEST_F(ShellTest, TheAppShellAsksForOneHundredFramesASecond) { EXPECT_EQ(plat::Time::targetFrameRate, 100); }

}  // namespace
