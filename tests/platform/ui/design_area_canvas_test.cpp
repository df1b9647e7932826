// A canvas that spans the camera's design area keeps what it holds in the same place beside the
// board at every window shape, inside the safe area; a plain canvas spans the window.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/backends/backend.h"
#include "platform/loop/runner.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "tests/support/test_world.h"

namespace {

// The Hud canvas sets fitDesignArea and the Screen canvas does not, so a single layout pass shows
// both behaviours. Score hangs from the middle of the top edge and Pause from the top left corner.
// Backdrop is stretched by its anchors with no extra size, so its box equals its canvas.
const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Hud", "components": [{"type": "Canvas", "fitDesignArea": true}], "children": [
    {"name": "Score", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -100], "sizeDelta": [240, 80]},
      {"type": "Image", "sprite": "ui/pill"}]},
    {"name": "Pause", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [80, -80], "sizeDelta": [100, 100]},
      {"type": "Image", "sprite": "ui/circle"}]}
  ]},
  {"name": "Screen", "components": [{"type": "Canvas"}], "children": [
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "sprite": "ui/white", "raycastTarget": false}]}
  ]}
]})";

struct Shape {
    const char* name;
    int w, h;
    plat::ScreenInsets insets;
};
// GoogleTest finds this overload by argument lookup and prints the shape's name in failure
// messages; without it the parameter would be shown as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

struct DesignAreaCanvas : testsupport::TestWorld, ::testing::WithParamInterface<Shape> {
    std::unique_ptr<plat::Host> host;
    std::unique_ptr<plat::Runner> runner;
    plat::DrawList list;

    // The window size and insets go into the options before the host is made. A scene that fails
    // to load ends SetUp here, and GoogleTest then skips the test body.
    void SetUp() override {
        TestWorld::SetUp();
        plat::HostOptions options;
        options.assetDir = PLENQUOR_SOURCE_ASSET_DIR;
        options.renderWidth = GetParam().w;
        options.renderHeight = GetParam().h;
        options.safeInsets = GetParam().insets;
        host = plat::makeHost("headless", options);
        runner = std::make_unique<plat::Runner>(*host, world);
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "design area"));
        world.buildScene(0);
        runner->frame();
        runner->scene().build(world, host->renderer(), list);
    }
    void TearDown() override {
        // The runner was built on the host and the world, so it goes before either of them is torn
        // down.
        runner.reset();
        TestWorld::TearDown();
    }
    // Returns the first laid-out box with this name, so names looked up here should be unique in
    // the scene. A miss records a failure and returns a static empty box, which keeps the
    // reference valid while the test runs on.
    const plat::UiHit& box(const char* name) {
        for (const plat::UiHit& h : runner->scene().laidOut())
            if (h.object->name == name) return h;
        ADD_FAILURE() << name << " was not laid out";
        static plat::UiHit none{};
        return none;
    }
};

TEST_P(DesignAreaCanvas, ItsContentKeepsItsPlaceInTheDesignAreaInsideTheSafeArea) {
    const Shape& s = GetParam();
    const plat::Camera::PixelRect d = plat::Camera::main->designRect();
    const float k = d.w / 720;  // canvas units to pixels
    const plat::UiHit& score = box("Score");
    // Score is 240 wide and centred, so its left edge is 120 units left of the middle. With a
    // design area 540 pixels wide, k is 0.75 and that is 90 pixels.
    EXPECT_NEAR(score.x0, d.x + d.w * 0.5f - 120 * k, 0.5f);
    // The centre sits 100 units below the top and half the height is 40, so the upper edge is 60
    // units down. Pixel y grows downwards, while the scene's anchoredPosition is negative for
    // down.
    EXPECT_NEAR(score.y0, d.y + (100 - 40) * k, 0.5f);
    EXPECT_NEAR(score.x1 - score.x0, 240 * k, 0.5f);
    const plat::UiHit& pause = box("Pause");
    // Pause has its centre 80 units in from both edges and is 100 units wide and high, which
    // leaves 80 - 50 = 30 on each side.
    EXPECT_NEAR(pause.x0, d.x + 30 * k, 0.5f);
    EXPECT_NEAR(pause.y0, d.y + 30 * k, 0.5f);

    // The design area lies in the safe area, and the plain canvas still covers the whole window.
    EXPECT_GE(d.x, s.insets.left - 0.01f);
    EXPECT_GE(d.y, s.insets.top - 0.01f);
    EXPECT_LE(d.x + d.w, s.w - s.insets.right + 0.01f);
    EXPECT_LE(d.y + d.h, s.h - s.insets.bottom + 0.01f);
    const plat::UiHit& back = box("Backdrop");
    EXPECT_FLOAT_EQ(back.x1 - back.x0, static_cast<float>(s.w));
    EXPECT_FLOAT_EQ(back.y1 - back.y0, static_cast<float>(s.h));
}

// Five shapes have no insets and two have them. The last argument makes each name part of a test
// name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DesignAreaCanvas,
    ::testing::Values(Shape{"Phone", 540, 960, {}}, Shape{"Tiny", 120, 160, {}}, Shape{"Wide", 1200, 400, {}},
                      Shape{"Square", 1000, 1000, {}}, Shape{"Uhd", 3840, 2160, {}},
                      Shape{"NotchedPhone", 1080, 2340, {0, 96, 0, 48}},
                      Shape{"NotchedLandscape", 2340, 1080, {96, 0, 0, 30}}),
    [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
