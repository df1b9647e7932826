/*
 * Counts how often the runner submits a picture while frames go by. A fake host feeds it events
 * and a fake renderer counts submits, so a test changes one thing, runs some frames and reads how
 * many were drawn. The host asks for a picture on every frame, which leaves the decision to skip
 * one with the runner.
 */
#include <gtest/gtest.h>

#include "platform/loop/runner.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

// A renderer that only counts what it is asked to draw.
struct CountingRenderer : plat::RenderBackend {
    int submits = 0;
    plat::SizeF outputSize() const override { return {540, 960}; }
    plat::SpriteId sprite(std::string_view) override { return 0; }
    plat::SizeF spriteSize(plat::SpriteId) const override { return {1, 1}; }
    plat::TextId createText() override { return 0; }
    void destroyText(plat::TextId) override {}
    // The size is the same for any words, so a changed text cannot be noticed by its size; the
    // test below relies on this.
    plat::SizeF setText(plat::TextId, std::string_view, const plat::TextStyle&) override { return {40, 20}; }
    plat::TextureId loadTexture(const std::string&) override { return -1; }
    void releaseTexture(plat::TextureId) override {}
    void submit(const plat::DrawList&) override { ++submits; }
    bool capturePng(const std::string&) override { return false; }
};

struct SilentAudio : plat::AudioBackend {
    plat::ClipId load(const std::string&) override { return -1; }
    void playOneShot(plat::ClipId, float) override {}
    void playMusic(plat::ClipId, bool, float) override {}
    void stopMusic() override {}
    void setMusicVolume(float) override {}
    bool musicPlaying() const override { return false; }
};

// A window that wants a picture every frame, as a real one does.
struct WindowLikeHost : plat::Host {
    CountingRenderer renderer_;
    SilentAudio audio_;
    std::vector<plat::InputEvent> pending;
    // Each event is handed over once: the list is copied out and then emptied, so a pushed resize
    // or expose reaches a single frame.
    bool pollEvents(std::vector<plat::InputEvent>& out) override {
        out = pending;
        pending.clear();
        return true;
    }
    std::int64_t beginFrame() override { return testsupport::kFrame; }
    void setTargetFrameRate(int) override {}
    bool wantsRender() const override { return true; }
    plat::RenderBackend& renderer() override { return renderer_; }
    plat::AudioBackend& audio() override { return audio_; }
    bool openUrl(const char*) override { return false; }
    float dpi() const override { return 160; }
};

const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Cell", "components": [{"type": "SpriteRenderer", "sprite": "Dark/3"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Score", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Text", "text": "0"}]}
  ]}
]})";

struct RedrawFixture : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        // A fatal failure inside useScene would only leave useScene; the wrapper makes SetUp stop
        // too, before a world without its scene is used.
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "redraw"));
        world.buildScene(0);
        runner = std::make_unique<plat::Runner>(host, world);
    }
    void TearDown() override {
        // The runner was built on this world, so it goes before the base class tears the world
        // down.
        runner.reset();
        TestWorld::TearDown();
    }
    // Takes the difference from the count at the start, so earlier drawing does not matter: 1
    // submit before and 2 after gives 1.
    int drawnOver(int n) {
        const int before = host.renderer_.submits;
        for (int i = 0; i < n; ++i) runner->frame();
        return host.renderer_.submits - before;
    }
    // Declared before runner, so it is still there when the runner is destroyed.
    WindowLikeHost host;
    std::unique_ptr<plat::Runner> runner;
};

// Each change is followed by more frames than it needs: 5 frames with 1 submit show both that the
// change was drawn and that the next 4 frames were skipped.
TEST_F(RedrawFixture, OnlyAFrameThatLooksDifferentIsDrawnAgain) {
    EXPECT_EQ(drawnOver(10), 1);  // the first picture, then nothing changes

    world.FindPath("/Canvas/Score")->GetComponent<plat::Text>()->setText("7");  // same size, new words
    EXPECT_EQ(drawnOver(5), 1);
    world.FindPath("/Cell")->transform.localPosition.x = 1;
    EXPECT_EQ(drawnOver(5), 1);

    plat::InputEvent resize;
    resize.kind = plat::InputEvent::Kind::Resize;
    host.pending.push_back(resize);
    // The event carries no new size, so the resize alone must bring the picture back.
    EXPECT_EQ(drawnOver(1), 1);
    // An unchanged screen is drawn again when the window system lost the picture, not on a timer.
    EXPECT_EQ(drawnOver(300), 0);
    plat::InputEvent expose;
    expose.kind = plat::InputEvent::Kind::Expose;
    host.pending.push_back(expose);
    EXPECT_EQ(drawnOver(1), 1);
}

}  // namespace
