#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/particle_burst.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_renderer.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/support/alloc_counter.h"

namespace {

// Just enough of a renderer to collect draw commands: every sprite exists and is 1 x 1.
struct FakeBackend : plat::RenderBackend {
    plat::SizeF outputSize() const override { return {720, 1440}; }
    plat::SpriteId sprite(std::string_view) override { return 7; }
    plat::SizeF spriteSize(plat::SpriteId) const override { return {1, 1}; }
    plat::TextId createText() override { return 1; }
    void destroyText(plat::TextId) override {}
    plat::SizeF setText(plat::TextId, std::string_view, const plat::TextStyle&) override { return {10, 10}; }
    plat::TextureId loadTexture(const std::string&) override { return -1; }
    void releaseTexture(plat::TextureId) override {}
    void submit(const plat::DrawList&) override {}
    bool capturePng(const std::string&) override { return true; }
};

struct BurstFixture : ::testing::Test {
    void SetUp() override {
        enginetest::resetTime();
        world.suspendWake();  // fields first, then the wake, as the scene loader does
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<plat::Canvas>();
        holder = world.CreateObject("Burst", canvas);
        auto* rt = holder->AddComponent<plat::RectTransform>();
        rt->sizeDelta = {200, 200};
        burst = holder->AddComponent<plat::ParticleBurst>();
    }
    // Fields as the scene would set them, then the wake that sizes the pool.
    plat::ParticleBurst* configured(int count, plat::Vec2 lifetime) {
        burst->count = count;
        burst->lifetime = lifetime;
        burst->colors = {plat::Color{1, 0, 0, 1}, plat::Color{0, 1, 0, 1}, plat::Color{0, 0, 1, 1}};
        world.resumeWake();
        burst->CallAwake();
        return burst;
    }
    plat::World world;
    plat::Object* canvas = nullptr;
    plat::Object* holder = nullptr;
    plat::ParticleBurst* burst = nullptr;
};

std::vector<float> fingerprint(const plat::ParticleBurst& b) {
    std::vector<float> out;
    for (const auto& p : b.particles())
        out.insert(out.end(), {p.pos.x, p.pos.y, p.vel.x, p.vel.y, p.life, p.size, p.angle, p.spin, p.color.r, p.color.g});
    return out;
}

TEST_F(BurstFixture, SameSeedThrowsTheSameBurstAndAnotherSeedDoesNot) {
    configured(30, {0.8f, 1.4f});
    burst->radius = 10;
    auto run = [&](std::uint64_t seed) {
        plat::Random::InitState(seed);
        burst->Play();
        for (int i = 0; i < 25; ++i) burst->step(0.01f);
        return fingerprint(*burst);
    };
    const auto a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The draws really spread: not every particle got the same speed or colour.
    const auto& ps = burst->particles();
    bool speedsDiffer = false, coloursDiffer = false;
    for (const auto& p : ps) {
        speedsDiffer |= std::fabs(p.vel.x - ps[0].vel.x) > 1e-3f;
        coloursDiffer |= !(p.color == ps[0].color);
    }
    EXPECT_TRUE(speedsDiffer);
    EXPECT_TRUE(coloursDiffer);
}

TEST_F(BurstFixture, ParticlesDieAtTheEndOfTheirLifetime) {
    configured(20, {0.5f, 0.5f});
    burst->Play();
    EXPECT_EQ(burst->aliveCount(), 20);
    for (int i = 0; i < 49; ++i) burst->step(0.01f);
    EXPECT_EQ(burst->aliveCount(), 20);
    EXPECT_TRUE(burst->isPlaying());
    burst->step(0.02f);
    EXPECT_EQ(burst->aliveCount(), 0);
    EXPECT_FALSE(burst->isPlaying());
    // Playing again reuses the pool with a full burst.
    burst->Play();
    EXPECT_EQ(burst->aliveCount(), 20);
    burst->Stop();
    EXPECT_EQ(burst->aliveCount(), 0);
}

TEST_F(BurstFixture, GravityPullsDownAndParticlesFadeAndShrinkTowardTheEnd) {
    configured(40, {1.0f, 1.0f});
    burst->gravity = 1000;
    burst->drag = 0;
    burst->Play();
    std::vector<float> vy0;
    for (const auto& p : burst->particles()) vy0.push_back(p.vel.y);
    for (int i = 0; i < 50; ++i) burst->step(0.01f);
    const auto& ps = burst->particles();
    for (std::size_t i = 0; i < ps.size(); ++i) EXPECT_NEAR(ps[i].vel.y, vy0[i] - 500.0f, 0.05f);
    const auto& p = ps[0];
    EXPECT_LT(burst->currentSize(p), p.size);
    EXPECT_GT(burst->currentSize(p), p.size * burst->endScale);
    EXPECT_LT(burst->currentColor(p).a, 1.0f);
}

TEST_F(BurstFixture, RendererDrawsOneSpritePerLiveParticleInsideItsRectangle) {
    configured(12, {1.0f, 1.0f});
    burst->speed = {0, 0};  // all stay at the centre
    burst->size = {20, 20};
    holder->transform.localScale = {2, 2, 1};
    plat::Random::InitState(5);
    burst->Play();
    FakeBackend backend;
    plat::SceneRenderer renderer;
    plat::DrawList list;
    renderer.build(world, backend, list);
    ASSERT_EQ(list.commands.size(), 12u);
    for (const auto& c : list.commands) {
        EXPECT_EQ(c.id, 7);
        EXPECT_NEAR(c.cx, 360, 0.01f);  // centre of the 720 x 1440 canvas
        EXPECT_NEAR(c.cy, 720, 0.01f);
        EXPECT_NEAR(c.w, 40, 0.01f);  // 20 canvas units at the holder's scale 2
    }
    for (int i = 0; i < 101; ++i) burst->step(0.01f);
    renderer.build(world, backend, list);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(BurstFixture, FramesAllocateNothingOncePlaying) {
    configured(64, {2.0f, 3.0f});
    EXPECT_EQ(burst->particles().size(), 64u);  // the wake sized the pool
    FakeBackend backend;
    plat::SceneRenderer renderer;
    plat::DrawList list;
    // Allocations of `frames` renderer passes, with the burst stepping when it plays.
    auto allocationsOver = [&](int frames) {
        testing_support::AllocCounter counter;
        for (int frame = 0; frame < frames; ++frame) {
            burst->step(0.01f);
            renderer.build(world, backend, list);
        }
        return counter.count();
    };
    renderer.build(world, backend, list);  // sizes the renderer's lists without particles
    const std::size_t idle = allocationsOver(100);
    burst->Play();
    renderer.build(world, backend, list);  // the first frame with particles grows the draw list once
    const std::size_t playing = allocationsOver(100);
    EXPECT_EQ(list.commands.size(), 64u);
    // The particle path adds nothing to what the rest of the renderer does per frame.
    EXPECT_EQ(playing, idle);
    std::size_t replay = 0;
    {
        testing_support::AllocCounter counter;
        burst->Play();
        for (int i = 0; i < 100; ++i) burst->step(0.01f);
        replay = counter.count();
    }
    EXPECT_EQ(replay, 0u);
}

}  // namespace
