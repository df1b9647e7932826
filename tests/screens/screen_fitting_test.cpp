// Fitting the screens to the device: panels inside the safe area, the board's backdrop hidden
// under full-screen panels, the tablet zoom; and the skin screen's own checks.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "screens/camera_scaler.h"
#include "screens/canvas_manager.h"
#include "screens/canvas_scaler_handle.h"
#include "screens/game_manager.h"
#include "screens/skin_catalogue.h"
#include "screens/theme_screen_panel.h"
#include "tests/support/test_world.h"

namespace {

// The fitting component and CanvasManager list the same two panels, while Game is wired apart as
// the gameplay panel. Skins and Game start inactive, so lookups by path have to reach inactive
// objects too. Home and Skins stretch from anchor 0 to 1 with no extra size, which makes the
// anchors alone decide how much of the canvas they cover.
const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": "ui/white"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Home", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
    {"name": "Skins", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
    {"name": "Game", "active": false, "components": [{"type": "RectTransform"}]}
  ]},
  {"name": "Fitting", "components": [
    {"type": "canvasScalerHandle", "Panels": ["/Canvas/Home", "/Canvas/Skins"]},
    {"type": "CanvasManager", "gameplaySpriteBG": "/Backdrop", "panels": ["/Canvas/Home", "/Canvas/Skins"], "gameplayPanel": "/Canvas/Game"},
    {"type": "CameraScaler"}
  ]}
]})";

struct ScreenFitting : testsupport::TestWorld {
    // The screen is fixed before the scene is loaded, so nothing in the scene ever starts on the
    // real device's size. 720 x 1440 at 320 dpi is 2.25 x 4.5 inches, about 5 inches across.
    void SetUp() override {
        TestWorld::SetUp();
        plat::Screen::overrideSize(720, 1440);
        plat::Screen::overrideDpi(320);
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "screen fitting"));
        startScene();
    }
    // The overrides are static state of Screen and would otherwise carry over into whichever test
    // runs next.
    void TearDown() override {
        plat::Screen::clearOverrides();
        TestWorld::TearDown();
    }
    // The path must name an existing object, since the result of the lookup is used at once.
    plat::RectTransform* rt(const char* path) { return world.FindPath(path)->GetComponent<plat::RectTransform>(); }
    plat::Object* at(const char* path) { return world.FindPath(path); }
};

TEST_F(ScreenFitting, ANotchMovesThePanelsAnchorsAndAResizeIsFollowed) {
    plat::RectTransform* home = rt("/Canvas/Home");
    EXPECT_FLOAT_EQ(home->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(home->anchorMin.y, 0);
    EXPECT_FLOAT_EQ(home->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(home->anchorMax.y, 1);

    // A safe area that starts 100 pixels above the bottom and stops 80 below the top.
    plat::Screen::overrideInsets({0, 80, 0, 100});
    // One frame is enough for a changed inset to reach the anchors; no call to the scaler is
    // needed.
    frame();
    EXPECT_FLOAT_EQ(home->anchorMin.y, 100.0f / 1440);
    EXPECT_FLOAT_EQ(home->anchorMax.y, 1360.0f / 1440);
    EXPECT_FLOAT_EQ(rt("/Canvas/Skins")->anchorMin.y, 100.0f / 1440) << "every listed panel, shown or not";

    // Turned to landscape with the notch on the left.
    plat::Screen::overrideSize(1440, 720);
    // Size and insets change together before the next frame, so the scaler never sees the new size
    // with the old notch. The left edge becomes 90 / 1440 = 0.0625, and the bottom returns to 0,
    // which shows that the anchors are worked out afresh and not added to the earlier ones.
    plat::Screen::overrideInsets({90, 0, 0, 0});
    frame();
    EXPECT_FLOAT_EQ(home->anchorMin.x, 90.0f / 1440);
    EXPECT_FLOAT_EQ(home->anchorMin.y, 0);
    EXPECT_FLOAT_EQ(home->anchorMax.x, 1);
}

TEST_F(ScreenFitting, AScreenOfNoSizeKeepsTheWholeCanvasAndSaysSoOnce) {
    // The panels are first moved off the full canvas. Without this step, the 0 and 1 expected
    // below would also hold if the scaler had simply done nothing.
    plat::Screen::overrideInsets({0, 80, 0, 100});
    frame();
    plat::Screen::overrideSize(0, 0);
    // Several frames pass with the same empty screen, so a message written per frame would be
    // counted three times.
    frames(3);
    plat::RectTransform* home = rt("/Canvas/Home");
    EXPECT_FLOAT_EQ(home->anchorMin.y, 0);
    EXPECT_FLOAT_EQ(home->anchorMax.y, 1);
    EXPECT_EQ(countLog("canvasScalerHandle: the screen is 0 x 0 with no safe area; the panels keep the whole canvas"), 1);
}

TEST_F(ScreenFitting, TheBoardsBackdropHidesUnderAFullScreenPanel) {
    struct Case {
        bool home, skins, game;
        bool before, after;
    };
    // A listed panel hides the backdrop even with the game panel open beneath it, as in the second
    // row. The game panel alone brings the backdrop back. With nothing open the backdrop keeps the
    // state it had, which takes the last two rows to show, one for each starting state.
    const Case cases[] = {{true, false, false, true, false},  {false, true, true, true, false},
                          {false, false, true, false, true},  {false, false, false, true, true},
                          {false, false, false, false, false}};
    for (const Case& c : cases) {
        // All four flags are set in every round, so no row depends on the one before it.
        at("/Backdrop")->SetActive(c.before);
        at("/Canvas/Home")->SetActive(c.home);
        at("/Canvas/Skins")->SetActive(c.skins);
        at("/Canvas/Game")->SetActive(c.game);
        frame();
        EXPECT_EQ(at("/Backdrop")->activeSelf(), c.after)
            << "home " << c.home << " skins " << c.skins << " game " << c.game << " before " << c.before;
    }
}

struct ZoomCase {
    const char* name;
    plat::RuntimePlatform platform;
    int w, h;
    float dpi;
    float zoom;
};
// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

struct TabletZoom : ScreenFitting, ::testing::WithParamInterface<ZoomCase> {};

TEST_P(TabletZoom, LargeAndKnownScreensZoomOutAndAnUnknownDpiKeepsTheDefault) {
    const ZoomCase& c = GetParam();
    plat::Screen::overridePlatform(c.platform);
    plat::Screen::overrideSize(c.w, c.h);
    plat::Screen::overrideDpi(c.dpi);
    // With the zoom put back to 1, an expected 0.8 can only come from the frame that follows.
    plat::Camera::main->zoomFactor = 1.0f;
    frame();  // the scaler sees the new size and fits the camera again
    EXPECT_FLOAT_EQ(plat::Camera::main->zoomFactor, c.zoom);
    EXPECT_TRUE(std::isfinite(CameraScaler::DeviceDiagonalSizeInInches()));
}

// The six-inch phone (2.94 x 5.23 inches) keeps 1.0 and the ten-inch tablet (5.3 x 8.48) gets 0.8.
// 800 x 480 at 240 dpi is under four inches and still zooms, so that size is matched by its
// pixels, not its diagonal. The desktop case is about 30 inches and stays at 1.0, so the platform
// counts before the size. The names become part of the test names and must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Screens, TabletZoom,
    ::testing::Values(ZoomCase{"Own800x1280", plat::RuntimePlatform::Android, 800, 1280, 213, 0.8f},
                      ZoomCase{"Own800x480", plat::RuntimePlatform::Android, 800, 480, 240, 0.8f},
                      ZoomCase{"PhoneOfSixInches", plat::RuntimePlatform::Android, 1080, 1920, 367.15f, 1.0f},
                      ZoomCase{"TabletOfTenInches", plat::RuntimePlatform::Android, 1600, 2560, 301.9f, 0.8f},
                      ZoomCase{"ZeroDpiOnATablet", plat::RuntimePlatform::Android, 1600, 2560, 0, 1.0f},
                      ZoomCase{"DesktopNeverZooms", plat::RuntimePlatform::Desktop, 1600, 2560, 100, 1.0f}),
    [](const ::testing::TestParamInfo<ZoomCase>& i) { return std::string(i.param.name); });

TEST_F(ScreenFitting, TheDiagonalOfAScreenWithoutDpiIsUnknownNotInfinite) {
    // Starting the scene may already have asked for the diagonal, so the count below begins from
    // an empty log.
    plat::Log::clearCaptured();
    plat::Screen::overrideDpi(0);
    EXPECT_EQ(CameraScaler::DeviceDiagonalSizeInInches(), 0.0f);
    plat::Screen::overrideDpi(160);
    plat::Screen::overrideSize(0, 1440);
    EXPECT_EQ(CameraScaler::DeviceDiagonalSizeInInches(), 0.0f);
    int said = 0;
    // rfind with position 0 matches only at the start of the text, and each match adds 1. The rest
    // of the message is left open.
    for (const auto& l : plat::Log::captured()) said += l.text.rfind("Getting device inches: unknown", 0) == 0;
    EXPECT_EQ(said, 2);
    plat::Screen::overrideSize(960, 1600);  // 6 x 10 inches at 160 dpi
    // 36 + 100 = 136, so the diagonal is about 11.66 inches.
    EXPECT_NEAR(CameraScaler::DeviceDiagonalSizeInInches(), std::sqrt(136.0f), 1e-4);
}

// A skin's index is its place in backgroundsSprites, counted from 0: Night is 1 and Fall is 4. The
// panel component sits on Canvas, not on the Screen object it closes, so it stays on an active
// object.
const char* kSkinScene = R"({"objects": [
  {"name": "Bg", "components": [{"type": "SpriteRenderer", "sprite": "skins/Day"}]},
  {"name": "AppShell", "components": [{"type": "GameManager", "mainBgSpriteRenderer": "/Bg",
    "backgroundsSprites": ["skins/Day", "skins/Night", "skins/Quiet", "skins/Purple", "skins/Fall", "skins/Winter", "skins/Spring", "skins/Candy", "skins/Summer"]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "ThemeScreenPanel", "panel": "/Canvas/Screen"}], "children": [
    {"name": "Screen", "components": [{"type": "RectTransform"}]}
  ]}
]})";

struct SkinUse : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(useScene(kSkinScene, "skin use"));
        startScene();
        // Both pointers are taken once the scene has started and belong to the world, so they hold
        // only while this scene is loaded.
        panel = world.FindPath("/Canvas")->GetComponent<ThemeScreenPanel>();
        bg = world.FindPath("/Bg")->GetComponent<plat::SpriteRenderer>();
    }
    ThemeScreenPanel* panel = nullptr;
    plat::SpriteRenderer* bg = nullptr;
};

TEST_F(SkinUse, UseRefusesASkinNotBoughtAndAPictureTheSceneDoesNotHave) {
    struct Case {
        int index;
        const char* name;
        bool bought;
        const char* log;  // null: applied
    };
    // The scene lists nine pictures: "Pattern" (index 9) has none.
    const Case cases[] = {{4, "Fall", false, "UseBtn: skin Fall is not bought"},
                          {4, "Fall", true, nullptr},
                          {1, "Night", false, nullptr},
                          {9, "Pattern", true, "UseBtn: no background picture for skin 9 (Pattern)"},
                          {-1, "Day", false, "UseBtn: no background picture for skin -1 (Day)"}};
    // The rows run in order and build on each other: Fall is refused first, then marked as bought
    // and applied. Night goes through without being marked.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.index));
        if (c.bought) skin_catalogue::MarkBought(c.name);
        // These are copies, taken anew for each row, because an applied skin changes what the next
        // refusal must leave alone.
        const std::string skinBefore = GameManager::Instance->CurrentTheme.get(), bgBefore = bg->sprite;
        plat::Log::clearCaptured();
        // An applied skin closes the screen, so it is opened again for every row.
        world.FindPath("/Canvas/Screen")->SetActive(true);
        panel->UseBtn(c.index, c.name);
        if (c.log) {
            EXPECT_EQ(countLog(c.log), 1);
            EXPECT_EQ(GameManager::Instance->CurrentTheme.get(), skinBefore);
            EXPECT_EQ(bg->sprite, bgBefore);
            EXPECT_TRUE(world.FindPath("/Canvas/Screen")->activeSelf()) << "a refused skin leaves the screen open";
        } else {
            EXPECT_EQ(GameManager::Instance->CurrentTheme.get(), c.name);
            EXPECT_EQ(bg->sprite, std::string("skins/") + c.name);
            EXPECT_FALSE(world.FindPath("/Canvas/Screen")->activeSelf());
        }
    }
}

}  // namespace
