/*
 * Tests the host that runs without a window or a sound device. Time, input and drawing are all
 * driven by the caller: each beginFrame advances by a fixed step, pushed events wait for the next
 * poll, and nothing is drawn until a frame is requested and submitted. That makes runs repeatable,
 * and the tests pin the rules it rests on. The last test reaches the same host through the factory
 * that picks a backend by name.
 */
#include "platform/backends/headless/headless_host.h"

#include <gtest/gtest.h>

#include "platform/backends/backend.h"
#include "platform/engine/log.h"
#include "tests/platform/backends/backend_test_files.h"

namespace plat {
namespace {

// Fills only the fields a pointer event uses; the others keep their defaults.
InputEvent pointerEvent(InputEvent::Kind kind, float x, float y, int pointer) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.pointer = pointer;
    return e;
}

TEST(HeadlessHost, FrameTimeIsZeroFirstThenExactlyTheFixedStep) {
    HeadlessOptions o;
    o.frameNs = 16'666'667;
    HeadlessHost host(o);
    // No time has passed before the first frame, so the step is reported from the second one on.
    EXPECT_EQ(host.beginFrame(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(host.beginFrame(), 16'666'667);
    host.setTargetFrameRate(30);  // a request only: simulated time does not follow it
    EXPECT_EQ(host.beginFrame(), 16'666'667);
    // One first frame, five in the loop and one after the rate request make 7.
    EXPECT_EQ(host.frames(), 7);

    HeadlessHost defaults(HeadlessOptions{});
    defaults.beginFrame();
    // Without an explicit step a frame lasts 10,000,000 ns, which is 10 ms.
    EXPECT_EQ(defaults.beginFrame(), 10'000'000);
}

TEST(HeadlessHost, PushedEventsComeBackOnceInOrderAndQuitEndsTheRun) {
    HeadlessHost host(HeadlessOptions{});
    std::vector<InputEvent> events{InputEvent{}};  // stale content must not survive a poll
    // Polling with nothing queued still returns true: the result says whether to keep running, not
    // whether there were events.
    EXPECT_TRUE(host.pollEvents(events));
    EXPECT_TRUE(events.empty());

    host.push(pointerEvent(InputEvent::Kind::PointerDown, 10, 20, 0));
    host.push(pointerEvent(InputEvent::Kind::PointerMove, 11, 22, 0));
    // A key placed between pointer events shows that all kinds share one queue and keep their
    // order.
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = Key::Back;
    host.push(key);
    host.push(pointerEvent(InputEvent::Kind::PointerUp, 12, 24, 0));
    ASSERT_TRUE(host.pollEvents(events));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerMove);
    EXPECT_FLOAT_EQ(events[1].y, 22);
    EXPECT_EQ(events[2].key, Key::Back);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::PointerUp);
    EXPECT_TRUE(host.pollEvents(events));
    EXPECT_TRUE(events.empty());

    InputEvent quit;
    quit.kind = InputEvent::Kind::Quit;
    host.push(quit);
    // The false result and the Quit event arrive together, so a caller that stops on false should
    // still find the event in the list.
    EXPECT_FALSE(host.pollEvents(events));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Quit);
    // The quit sticks: a later poll with nothing new queued is false too.
    EXPECT_FALSE(host.pollEvents(events));
}

TEST(HeadlessHost, RendersOnlyWhenAskedAndUntilAFrameIsDrawn) {
    HeadlessHost host(HeadlessOptions{});
    host.beginFrame();
    EXPECT_FALSE(host.wantsRender());
    host.requestRender();
    EXPECT_TRUE(host.wantsRender());
    host.beginFrame();
    EXPECT_TRUE(host.wantsRender());  // not drawn yet: still wanted
    EXPECT_FALSE(host.renderTargetMade());
    // An empty list is enough. Submitting it creates the render target and uses up the request.
    DrawList list;
    host.renderer().submit(list);
    EXPECT_TRUE(host.renderTargetMade());
    EXPECT_FALSE(host.wantsRender());
    // One request buys one drawn frame, so the next frame does not want rendering again.
    host.beginFrame();
    EXPECT_FALSE(host.wantsRender());
}

TEST(HeadlessHost, SpritesAndTextsResolveWithoutMakingARenderTarget) {
    test::TempDir assets;
    // The size of 960 x 240 pixels is chosen to come out as 9.6 x 2.4 units below, that is 100
    // pixels to a unit.
    assets.write(
        "sprites/Classic/board_1.svg",
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" height=\"240\">"
        "<rect width=\"960\" height=\"240\" fill=\"#808080\"/></svg>");
    HeadlessOptions o;
    o.assetDir = assets.path();
    HeadlessHost host(o);
    RenderBackend& r = host.renderer();
    const SpriteId id = r.sprite("Classic/board_1");
    ASSERT_GE(id, 0);
    // Asking for a sprite again returns the id it already has.
    EXPECT_EQ(r.sprite("Classic/board_1"), id);
    EXPECT_FLOAT_EQ(r.spriteSize(id).w, 9.6f);
    EXPECT_FLOAT_EQ(r.spriteSize(id).h, 2.4f);
    const TextId t = r.createText();
    r.setText(t, "12", TextStyle{});
    // The output size is known from the default options, before any target exists.
    EXPECT_FLOAT_EQ(r.outputSize().w, 540);
    EXPECT_FLOAT_EQ(r.outputSize().h, 960);
    EXPECT_FALSE(host.renderTargetMade());
}

TEST(HeadlessHost, SilentAudioRecordsWhatWasPlayed) {
    test::TempDir dir;
    dir.write("a.wav", "not really a wav: silent audio never decodes");
    HeadlessHost host(HeadlessOptions{});
    // Capturing is switched on before the loads, so the message about the missing file can be
    // checked, and off again afterwards because the log is shared.
    Log::setCapture(true);
    Log::clearCaptured();
    const ClipId a = host.audio().load(dir.file("a.wav"));
    const ClipId missing = host.audio().load(dir.file("missing.wav"));
    EXPECT_GE(a, 0);
    EXPECT_EQ(missing, -1);
    EXPECT_TRUE(Log::contains(dir.file("missing.wav")));
    Log::setCapture(false);

    host.audio().playOneShot(a, 0.5f);
    // The id here is -1. The single entry counted below shows that the call left no record.
    host.audio().playOneShot(missing, 1);  // ignored, as a failed clip is
    ASSERT_EQ(host.silentAudio().oneShots().size(), 1u);
    EXPECT_EQ(host.silentAudio().lastOneShot(), a);
    EXPECT_FLOAT_EQ(host.silentAudio().oneShots()[0].volume, 0.5f);
    EXPECT_FALSE(host.audio().musicPlaying());
    host.audio().playMusic(a, true, 0.3f);
    EXPECT_TRUE(host.audio().musicPlaying());
    EXPECT_TRUE(host.silentAudio().musicLoops());
    host.audio().stopMusic();
    EXPECT_FALSE(host.audio().musicPlaying());
}

TEST(Backend, FactoryPicksByNameAndRejectsUnknownNames) {
    // Uses values that differ from the defaults, so the checks below can tell that the factory
    // passes the step and the size on to the host.
    HostOptions o;
    o.fixedFrameNs = 5'000'000;
    o.renderWidth = 100;
    o.renderHeight = 200;
    std::unique_ptr<Host> host = makeHost("headless", o);
    ASSERT_NE(host, nullptr);
    // Shows the concrete type behind the Host pointer; the name alone chose it.
    ASSERT_NE(dynamic_cast<HeadlessHost*>(host.get()), nullptr);
    host->beginFrame();
    EXPECT_EQ(host->beginFrame(), 5'000'000);
    EXPECT_FLOAT_EQ(host->renderer().outputSize().h, 200);

    Log::setCapture(true);
    Log::clearCaptured();
    // An unknown name gives null, not a fallback host, and the log must name what was asked for.
    EXPECT_EQ(makeHost("opengl", o), nullptr);
    EXPECT_TRUE(Log::contains("opengl"));
    Log::setCapture(false);
}

}  // namespace
}  // namespace plat
