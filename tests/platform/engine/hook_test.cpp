// Named hooks: what is left unconnected can be listed by name, and a call to an unconnected hook
// leaves one line naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/hook.h"
#include "platform/engine/log.h"

namespace {

bool listed(const std::string& name) {
    const std::vector<std::string> names = plat::HookBase::Unconnected();
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct HookTest : ::testing::Test {
    void SetUp() override {
        plat::Log::setEcho(false);
        plat::Log::setCapture(true);
        plat::Log::clearCaptured();
    }
    void TearDown() override {
        plat::Log::setCapture(false);
        plat::Log::setEcho(true);
    }
};

TEST_F(HookTest, AnUnconnectedCallLogsItsNameAndGivesTheEmptyResult) {
    plat::Hook<int(int)> twice{"test.twice"};
    EXPECT_FALSE(twice);
    EXPECT_EQ(twice(21), 0);
    ASSERT_EQ(plat::Log::captured().size(), 1u);
    EXPECT_EQ(plat::Log::captured()[0].text, "test.twice: nothing is connected, the call is dropped");

    twice = [](int v) { return 2 * v; };
    EXPECT_TRUE(twice);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(plat::Log::captured().size(), 1u);  // a connected call logs nothing

    twice = nullptr;
    EXPECT_EQ(twice(21), 0);
    EXPECT_EQ(plat::Log::captured().size(), 2u);
}

TEST_F(HookTest, TheReportNamesWhatIsUnconnectedWhileItExists) {
    std::optional<plat::Hook<void()>> left;
    left.emplace("test.left");
    plat::Hook<void()> joined{"test.joined"};
    joined = [] {};
    EXPECT_TRUE(listed("test.left"));
    EXPECT_FALSE(listed("test.joined"));

    const int reported = plat::HookBase::ReportUnconnected();
    EXPECT_EQ(reported, static_cast<int>(plat::HookBase::Unconnected().size()));
    int lines = 0;
    for (const auto& l : plat::Log::captured()) lines += l.text == "hook test.left: nothing connects it" ? 1 : 0;
    EXPECT_EQ(lines, 1);

    // A hook that is gone (its component destroyed) is no longer reported.
    left.reset();
    EXPECT_FALSE(listed("test.left"));
}

}  // namespace
