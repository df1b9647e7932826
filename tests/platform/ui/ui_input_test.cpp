/*
 * Pushes pointer events into a headless host and counts, through Probe components wired to the
 * scene's press, release and click events, which object each touch reached. Events are queued
 * first and take effect when the runner's next frame runs, so a test pushes, runs a frame and then
 * reads the counts. The counts build up over a whole test, so expected values are running totals.
 */
#include <gtest/gtest.h>

#include "platform/backends/backend.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/loop/runner.h"
#include "platform/ui/button.h"
#include "tests/support/test_world.h"

namespace {

using enginetest::Probe;

// A play area under a full-screen dialog with one button, on a 540 x 960 headless screen.
const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Board", "components": [{"type": "Probe"}]},
  {"name": "Ok", "components": [{"type": "Probe"}]},
  {"name": "PlayArea", "components": [{"type": "TouchItem", "size": [9.6, 16],
     "onPress": ["/Board:Probe.Ping"], "onRelease": ["/Board:Probe.Ping"]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Dialog", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "sprite": "ui/white", "color": "#00000080"}], "children": [
      {"name": "Button", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image", "sprite": "ui/pill"},
        {"type": "Button", "onClick": ["/Ok:Probe.Ping"]}]}
    ]}
  ]}
]})";

// Each test gets its own host, runner and scene, with the dialog inactive until a test turns it
// on.
struct UiInputFixture : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        // The scene names the type "Probe", so it has to be registered before the scene is loaded.
        plat::ComponentRegistry::instance().add<Probe>("Probe");
        plat::HostOptions options;
        options.assetDir = PLENQUOR_SOURCE_ASSET_DIR;
        host = plat::makeHost("headless", options);
        // A non-owning view of the object that host owns, kept so that events can be pushed into
        // it.
        headless = dynamic_cast<plat::HeadlessHost*>(host.get());
        runner = std::make_unique<plat::Runner>(*host, world);
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "ui input"));
        world.buildScene(0);
        runner->frame();
    }
    void TearDown() override {
        runner.reset();
        TestWorld::TearDown();
    }
    // Only queues the event. The pointer number keeps its default, so events from this helper
    // belong to the same finger.
    void pointer(plat::InputEvent::Kind kind, float x, float y) {
        plat::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        headless->push(e);
    }
    // Press and release are handled in separate frames, so the target sees a press that is held
    // before it ends.
    void tap(float downX, float downY, float upX, float upY) {
        pointer(plat::InputEvent::Kind::PointerDown, downX, downY);
        runner->frame();
        pointer(plat::InputEvent::Kind::PointerUp, upX, upY);
        runner->frame();
    }
    // The path must name an object that carries a Probe, because the result is used without a
    // check.
    int pings(const char* path) { return world.FindPath(path)->GetComponent<Probe>()->pings; }

    std::unique_ptr<plat::Host> host;
    plat::HeadlessHost* headless = nullptr;
    std::unique_ptr<plat::Runner> runner;
};

TEST_F(UiInputFixture, ADialogOverTheBoardKeepsEveryTouchFromThePlayArea) {
    tap(100, 800, 100, 800);
    EXPECT_EQ(pings("/Board"), 2);  // press and release

    world.FindPath("/Canvas/Dialog")->SetActive(true);
    tap(100, 800, 100, 800);  // on the dialog's dim background, away from its button
    tap(270, 480, 270, 480);  // on the button
    // Still the 2 from the tap before the dialog opened: neither the background tap nor the button
    // tap added a press or a release.
    EXPECT_EQ(pings("/Board"), 2);
    EXPECT_EQ(pings("/Ok"), 1);
}

TEST_F(UiInputFixture, AButtonClicksOnlyWhenPressedAndReleasedOverItWhileInteractable) {
    world.FindPath("/Canvas/Dialog")->SetActive(true);
    struct Case {
        const char* what;
        float upX, upY;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"released over it", 280, 470, true, 1},
        {"dragged off before release", 100, 800, true, 0},
        {"not interactable", 270, 480, false, 0},
    };
    // The Probe is not reset between cases, so the clicks are summed: the total is 1 after the
    // first case and stays 1 after the other two.
    int expected = 0;
    for (const Case& c : cases) {
        world.FindPath("/Canvas/Dialog/Button")->GetComponent<plat::Button>()->interactable = c.interactable;
        tap(270, 480, c.upX, c.upY);
        expected += c.clicks;
        EXPECT_EQ(pings("/Ok"), expected) << c.what;
    }
    // The second case lets go at 100, 800, a point where the play area answers when no dialog is
    // open, yet even that release does not reach the board.
    EXPECT_EQ(pings("/Board"), 0);
}

TEST_F(UiInputFixture, ASecondFingerWhileOneIsDownIsIgnored) {
    pointer(plat::InputEvent::Kind::PointerDown, 100, 800);
    plat::InputEvent second;
    second.kind = plat::InputEvent::Kind::PointerDown;
    second.pointer = 1;
    second.x = 300;
    second.y = 700;
    // Both presses wait in the queue for the same frame. The second lands on the play area too, so
    // counting it would give 2 pings; no release is sent, which leaves 1 for the first press.
    headless->push(second);
    runner->frame();
    EXPECT_EQ(pings("/Board"), 1);
}

}  // namespace
