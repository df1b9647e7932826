/*
 * Drives the whole loop by hand, one runner frame at a time, so that advert tests can act as a
 * player. Input is queued on the headless host and takes effect in a later step, where it reaches
 * the scene and raises the ping count of a Probe. Heard records the advert's callbacks with their
 * frame numbers. The ad network and the toasts are shared by the whole process, so they are
 * cleared both before and after each test.
 */
#pragma once
// A headless window with a camera, a play area and one game button at the bottom, and our ad
// network fresh for every test, filling at once with 1 s videos unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/device/toasts.h"
#include "platform/loop/runner.h"
#include "platform/engine/time.h"
#include "platform/online/ad_network.h"
#include "platform/render/reserved_area.h"
#include "platform/ui/scene_renderer.h"
#include "tests/support/test_world.h"

namespace adtest {

using enginetest::Probe;

// The play area and the button ping different Probes, so a test can tell which of them a tap
// reached. The play area is 16 units high, the same span from -8 to 8 that the banner test checks
// through the camera.
inline const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Board", "components": [{"type": "Probe"}]},
  {"name": "Bottom", "components": [{"type": "Probe"}]},
  {"name": "PlayArea", "components": [{"type": "TouchItem", "size": [9.6, 16], "onPress": ["/Board:Probe.Ping"]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [300, 80]},
      {"type": "Image", "sprite": "ui/pill"},
      {"type": "Button", "onClick": ["/Bottom:Probe.Ping"]}]}
  ]}
]})";

inline constexpr const char* kUnit = "pqa-pub-4830172956014428/7350918264";

struct AdFixture : testsupport::TestWorld {
    std::unique_ptr<plat::Host> host;
    // The same object as host, not owned here; kept for push and openedUrls, which tests call on
    // the headless type.
    plat::HeadlessHost* headless = nullptr;
    std::unique_ptr<plat::Runner> runner;

    // Virtual so that a derived fixture can choose the window; SetUp reads it before the host is
    // made.
    virtual plat::SizeF window() const { return {540, 960}; }
    void SetUp() override {
        const int w = static_cast<int>(window().w), h = static_cast<int>(window().h);
        TestWorld::SetUp();
        plat::ComponentRegistry::instance().add<Probe>("Probe");
        plat::HostOptions options;
        options.assetDir = PLENQUOR_SOURCE_ASSET_DIR;
        options.renderWidth = w;
        options.renderHeight = h;
        host = plat::makeHost("headless", options);
        headless = dynamic_cast<plat::HeadlessHost*>(host.get());
        runner = std::make_unique<plat::Runner>(*host, world);
        plat::AdNetwork::get().reset();
        // A reference to the live settings, written after the reset so that the reset cannot undo
        // them. A test may change them again before it loads an advert.
        plat::AdSettings& s = plat::AdNetwork::get().settings();
        s.fill = true;
        s.latencySeconds = 0;
        s.videoSeconds = 1;
        plat::Toasts::clear();
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "ads"));
        world.buildScene(0);
        // One frame runs before the test body, so the body starts with a scene that has already
        // been through the loop.
        step();
    }
    void TearDown() override {
        plat::AdNetwork::get().reset();
        plat::Toasts::clear();
        runner.reset();
        TestWorld::TearDown();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) runner->frame();
    }
    // Only queues the event; nothing reacts until the next step.
    void pointer(plat::InputEvent::Kind kind, plat::Vec2 p) {
        plat::InputEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        headless->push(e);
    }
    // Where the player sees the object: the centre of its touch box in the last layout.
    bool onScreen(const std::string& path, plat::Vec2& at) {
        // Lays the scene out again so the boxes fit the world as it is now. If the object has no
        // box, the result is false and the point is left alone.
        runner->scene().layoutForInput(world, host->renderer());
        plat::Object* o = world.FindPath(path);
        for (const plat::UiHit& h : runner->scene().hits())
            if (h.object == o) {
                // A box from x 120 to 420 gives 270.
                at = {(h.x0 + h.x1) * 0.5f, (h.y0 + h.y1) * 0.5f};
                return true;
            }
        return false;
    }
    // A press and a release at a window point, a frame each, as a finger does.
    void tap(plat::Vec2 p) {
        pointer(plat::InputEvent::Kind::PointerDown, p);
        step();
        pointer(plat::InputEvent::Kind::PointerUp, p);
        step();
    }
    // A failure leaves only this helper; the test that called it carries on.
    void tapObject(const std::string& path) {
        plat::Vec2 p;
        ASSERT_TRUE(onScreen(path, p)) << path << " is not on screen";
        tap(p);
    }
    void key(plat::Key k) {
        plat::InputEvent e;
        e.kind = plat::InputEvent::Kind::KeyDown;
        e.key = k;
        headless->push(e);
    }
    int pings(const char* path) { return world.FindPath(path)->GetComponent<Probe>()->pings; }
    bool active(const char* path) {
        plat::Object* o = world.FindPath(path);
        return o && !o->isDestroyed() && o->activeInHierarchy();
    }
};

// What an advert told us, with the frame it told us in.
struct Heard {
    // Both lists grow together in note, so said[i] was heard in frame frames[i].
    std::vector<std::string> said;
    std::vector<std::int64_t> frames;
    void note(std::string what) {
        said.push_back(std::move(what));
        frames.push_back(plat::Time::frameCount);
    }
    template <class Ad>
    void listen(Ad& ad) {
        // The handlers hold a pointer to this Heard, so it must stay in place while the advert can
        // answer. They replace earlier ones; a test with its own handler sets it after this call.
        auto& e = ad.events();
        e.loaded = [this] { note("loaded"); };
        e.failedToLoad = [this](const std::string& m) { note("failedToLoad: " + m); };
        e.opening = [this] { note("opening"); };
        e.failedToShow = [this](const std::string& m) { note("failedToShow: " + m); };
        e.closed = [this] { note("closed"); };
        e.earnedReward = [this](const plat::AdReward&) { note("earned"); };
        e.leavingApplication = [this] { note("leaving"); };
    }
};

}  // namespace adtest
