/*
 * Runs coroutines on a Probe inside a World and pins down the frame in which each wait resumes.
 * The routines append labels with the current frame number to a log, and a render hook can write
 * to the same log, so one comparison checks both the timing and the order within a frame. Later
 * tests cover stopping, destruction, allocations and delayed calls by name.
 */
#include <gtest/gtest.h>

#include "platform/engine/routine.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/support/alloc_counter.h"

using namespace enginetest;
using plat::Routine;

namespace {

struct RoutineFixture : ::testing::Test {
    void SetUp() override {
        // The clock is static, and the labels expect the first frame run here to be number 1.
        resetTime();
        plat::ComponentRegistry::instance().add<Probe>("Probe");
        obj = world.CreateObject("probe");
        probe = obj->AddComponent<Probe>();
    }
    void logRenders() {
        world.onRender = [this] { log.push_back("render@" + std::to_string(plat::Time::frameCount)); };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
    }
    plat::World world;
    plat::Object* obj = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> log;
};

Routine waitsForSeconds(std::vector<std::string>& log, float s) {
    log.push_back("start@" + std::to_string(plat::Time::frameCount));
    co_await plat::WaitForSeconds(s);
    log.push_back("after@" + std::to_string(plat::Time::frameCount));
}

Routine stepsEachFrame(std::vector<std::string>& log, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back("step" + std::to_string(i) + "@" + std::to_string(plat::Time::frameCount));
        co_await plat::NextFrame{};
    }
}

Routine endOfFrame(std::vector<std::string>& log) {
    co_await plat::WaitForEndOfFrame{};
    log.push_back("eof@" + std::to_string(plat::Time::frameCount));
    co_await plat::WaitForEndOfFrame{};
    log.push_back("eof@" + std::to_string(plat::Time::frameCount));
}

Routine until(std::vector<std::string>& log, const bool& flag) {
    co_await plat::WaitUntil([&flag] { return flag; });
    log.push_back("until@" + std::to_string(plat::Time::frameCount));
}

TEST_F(RoutineFixture, FirstStepRunsInsideStartCoroutineThenOnePerFrame) {
    logRenders();
    frames(1);
    log.clear();
    probe->StartCoroutine(stepsEachFrame(log, 3));
    ASSERT_EQ(log, (std::vector<std::string>{"step0@1"}));
    log.clear();
    frames(3);
    // Within a frame the step comes before the render. Frame 4 only resumes the routine past the
    // end of its loop, so just the render is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"step1@2", "render@2", "step2@3", "render@3", "render@4"}));
}

TEST_F(RoutineFixture, WaitForSecondsResumesInTheFirstFrameAtOrPastTheDeadline) {
    // Started at t = 0.01 (frame 1): 0.05 s later is t = 0.06, frame 6; 0.055 s rounds up to frame 7.
    struct Case { float seconds; const char* resumed; };
    // Even a wait of 0 s gives up the current frame and resumes in frame 2.
    for (Case c : {Case{0.05f, "after@6"}, Case{0.055f, "after@7"}, Case{0.0f, "after@2"}}) {
        resetTime();
        log.clear();
        frames(1);
        probe->StartCoroutine(waitsForSeconds(log, c.seconds));
        world.onRender = nullptr;
        frames(10);
        ASSERT_EQ(log.size(), 2u) << c.seconds;
        EXPECT_EQ(log[0], "start@1");
        EXPECT_EQ(log[1], c.resumed) << c.seconds;
    }
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterRenderOfTheSameFrameAndAgainNextFrame) {
    logRenders();
    probe->onUpdate = [this](Probe& p) {
        // Started from Update in frame 2, before that frame's render, so the first wait still ends
        // in frame 2; the second begins after the render and has to wait for frame 3.
        if (plat::Time::frameCount == 2) p.StartCoroutine(endOfFrame(log));
    };
    frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"render@1", "render@2", "eof@2", "render@3", "eof@3", "render@4"}));
}

TEST_F(RoutineFixture, WaitUntilChecksFromTheNextFrame) {
    // Already true at the start, so resuming only in frame 2 shows that WaitUntil does not pass
    // straight through.
    bool flag = true;
    frames(1);
    probe->StartCoroutine(until(log, flag));
    world.onRender = nullptr;
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until@2"}));
}

TEST_F(RoutineFixture, ARoutineDiesWithItsObject) {
    frames(1);
    probe->StartCoroutine(stepsEachFrame(log, 100));
    world.onRender = nullptr;
    frames(2);
    world.Destroy(obj);
    frames(1);  // still runs this frame: destruction happens at the end of it
    // Taken after the frame that carried out the destruction; from here on the log must not grow.
    const auto seen = log.size();
    frames(5);
    EXPECT_EQ(log.size(), seen);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineFixture, StopAllCoroutinesFromInsideARoutineIsSafe) {
    frames(1);
    // The lambda captures nothing: captures live in the lambda object, not in the coroutine frame,
    // whereas parameters are kept in that frame across suspensions.
    auto selfStopping = [](Probe& p, std::vector<std::string>& l) -> Routine {
        l.push_back("a");
        co_await plat::NextFrame{};
        // Stops the very routine that is running this line; it still goes on to its next co_await,
        // so "b" is logged, and is not resumed after that.
        p.StopAllCoroutines();
        l.push_back("b");
        co_await plat::NextFrame{};
        l.push_back("never");
    };
    probe->StartCoroutine(selfStopping(*probe, log));
    world.onRender = nullptr;
    frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineFixture, NoHeapAllocationInAnIdleFrameOrARoutineResume) {
    world.onRender = nullptr;
    frames(2);
    probe->StopAllCoroutines();
    frames(1);
    auto silent = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await plat::NextFrame{};
        }
    };
    int steps = 0;
    probe->StartCoroutine(silent(steps));
    frames(2);
    // Counting starts only once the routine exists and has run for two frames, so its creation is
    // not measured, just idle work and resumes.
    testing_support::AllocCounter counter;
    frames(50);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GE(steps, 50);
}

TEST_F(RoutineFixture, DelayedCallsRunOnTimeCancelAndDieWithTheComponent) {
    world.onRender = nullptr;
    probe->journal = &log;
    frames(1);
    probe->Invoke("Ping", 0.03f);  // t = 0.01 + 0.03 -> frame 4
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"Ping@4"}));
    EXPECT_FALSE(probe->IsInvoking("Ping"));

    probe->Invoke("Ping", 0.01f);
    probe->CancelInvoke("Ping");
    // 0.01 s is one frame, so three frames are enough for a call that was not cancelled to show.
    frames(3);
    EXPECT_EQ(probe->pings, 1);

    probe->Invoke("Ping", 0.05f);
    world.Destroy(obj);
    frames(3);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
