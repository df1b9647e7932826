/*
 * Checks tweens by running a world frame by frame and reading the target's transform; a frame is
 * 10 ms, so durations can be counted in frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/tween.h"
#include "tests/platform/engine/engine_test_support.h"

using namespace enginetest;

TEST(Tween, RotationTakesTheShortWayAndRestartLoopsBeginAgain) {
    EXPECT_FLOAT_EQ(plat::shortestAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(plat::shortestAngle(10, 350, 0.5f), 0);
    plat::World w;
    auto* o = w.CreateObject("spin");
    // From 0 to -90 the short way is a quarter turn back, so half a loop gives -45; the long way
    // would give 135.
    w.tweens().DORotate(o, {0, 0, -90}, 1.0f).SetEase(plat::Ease::Linear).SetLoops(-1);
    for (int i = 0; i < 25; ++i) w.runFrame(kFrame * 10);  // 2.5 s: half way through the third loop
    EXPECT_NEAR(o->transform.localEulerAngles.z, -45, 0.01);
}

TEST(Tween, PunchScaleEndsWhereItStartedAndDiesWithItsTarget) {
    plat::World w;
    auto* o = w.CreateObject("star");
    bool done = false;
    w.tweens().DOPunchScale(o, {0.5f, 0.5f, 0}, 0.3f, 10, 1).OnComplete([&] { done = true; });
    w.runFrame(kFrame);
    w.runFrame(kFrame * 5);
    EXPECT_NE(o->transform.localScale, plat::Vec3::one());
    // The 6 frames before and these 30 make 360 ms, past the 300 ms punch.
    for (int i = 0; i < 30; ++i) w.runFrame(kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->transform.localScale, plat::Vec3::one());

    auto* p = w.CreateObject("gone");
    w.tweens().DOScale(p, {2, 2, 2}, 1);
    w.Destroy(p);
    w.runFrame(kFrame);
    EXPECT_EQ(w.tweens().count(), 0u);
}
