/*
 * Checks that haptic requests are logged and passed on to a rumble device. A fake controller
 * stands in for the device: it stores each pulse and answers whether it was taken, and that answer
 * comes back in the recorded request. Haptics, the frame counter and the fake's own variables are
 * all global, so the fixture resets them around each test.
 */
#include "platform/device/haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/time.h"

namespace {

using Kind = plat::Haptics::Request::Kind;

struct Rumble {
    float low, high;
    std::uint32_t ms;
};
std::vector<Rumble> rumbles;
bool controllerPresent = true;
// Installed as a plain function pointer, so it cannot capture anything and keeps its state in the
// globals above. The pulse is stored even when it reports that no controller is present.
bool fakeController(float low, float high, std::uint32_t ms) {
    rumbles.push_back({low, high, ms});
    return controllerPresent;
}

struct HapticsTest : ::testing::Test {
    void SetUp() override {
        plat::Haptics::clearRequests();
        plat::Haptics::setRumbleDevice(&fakeController);
        rumbles.clear();
        controllerPresent = true;
        plat::Time::frameCount = 0;
    }
    void TearDown() override {
        // Null removes the fake and brings back the real controller route.
        plat::Haptics::setRumbleDevice(nullptr);
        plat::Haptics::clearRequests();
        plat::Time::frameCount = 0;
    }
};

TEST_F(HapticsTest, EveryRequestIsRecordedInOrderWithItsFrameAndWhetherAControllerTookIt) {
    plat::Time::frameCount = 7;
    plat::Haptics::Play(plat::HapticType::MediumImpact);
    // From here the fake refuses pulses, so the second request must be recorded with rumbled
    // false.
    controllerPresent = false;
    plat::Time::frameCount = 9;
    plat::Haptics::Play(plat::HapticType::HeavyImpact);
    plat::Haptics::StopAll();

    const auto& r = plat::Haptics::requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Kind::Play);
    EXPECT_EQ(r[0].type, plat::HapticType::MediumImpact);
    EXPECT_EQ(r[0].frame, 7);
    EXPECT_TRUE(r[0].rumbled);
    EXPECT_EQ(r[1].type, plat::HapticType::HeavyImpact);
    EXPECT_EQ(r[1].frame, 9);
    EXPECT_FALSE(r[1].rumbled);
    EXPECT_EQ(r[2].kind, Kind::StopAll);
    // Three requests are recorded but StopAll is not a play, so the count is 2.
    EXPECT_EQ(plat::Haptics::playCount(), 2u);

    // A pulse is short and gentler than the heavy one; stopping sends all motors to zero.
    ASSERT_EQ(rumbles.size(), 3u);
    EXPECT_GT(rumbles[0].low + rumbles[0].high, 0.f);
    EXPECT_GT(rumbles[0].ms, 0u);
    EXPECT_LE(rumbles[0].ms, 100u);
    // The small margin lets both pulses have the same high motor strength; the duration on the
    // next line must be strictly shorter.
    EXPECT_LT(rumbles[0].high, rumbles[1].high + 1e-6f);
    EXPECT_LT(rumbles[0].ms, rumbles[1].ms);
    EXPECT_EQ(rumbles[2].low, 0.f);
    EXPECT_EQ(rumbles[2].high, 0.f);
    EXPECT_EQ(rumbles[2].ms, 0u);
}

TEST_F(HapticsTest, WithoutAWindowNothingRumblesButRequestsAreStillRecorded) {
    plat::Haptics::setRumbleDevice(nullptr);  // the real controller route
    const bool wasHeadless = plat::Application::isHeadless();
    plat::Application::setHeadless(true);
    plat::Haptics::Play(plat::HapticType::MediumImpact);
    plat::Haptics::StopAll();
    // The flag is global, so it is restored before the ASSERT below can leave the test early.
    plat::Application::setHeadless(wasHeadless);
    ASSERT_EQ(plat::Haptics::requests().size(), 2u);
    EXPECT_FALSE(plat::Haptics::requests()[0].rumbled);
    EXPECT_FALSE(plat::Haptics::requests()[1].rumbled);
}

TEST_F(HapticsTest, ALongRunKeepsTheNewestRequestsAndCountsThemAll) {
    for (int i = 0; i < 10000; ++i) {
        plat::Time::frameCount = i;
        plat::Haptics::Play(plat::HapticType::LightImpact);
    }
    const auto& r = plat::Haptics::requests();
    EXPECT_LE(r.size(), 4096u);
    EXPECT_GE(r.size(), 1000u);
    EXPECT_EQ(r.back().frame, 9999);
    // Frames equal the loop index, so this proves that the kept requests are the newest with no
    // gap: with 4096 kept, the oldest would be frame 10000 - 4096 = 5904.
    EXPECT_EQ(r.front().frame, 10000 - static_cast<std::int64_t>(r.size()));
    // The count is separate from the bounded list and still includes the dropped requests.
    EXPECT_EQ(plat::Haptics::playCount(), 10000u);
    plat::Haptics::clearRequests();
    EXPECT_TRUE(plat::Haptics::requests().empty());
    EXPECT_EQ(plat::Haptics::playCount(), 0u);
}

}  // namespace
