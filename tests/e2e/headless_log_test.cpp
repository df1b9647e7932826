// A dump shows the log lines since the one before, and the driver keeps no more than that.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;

namespace {

int saves(const nlohmann::json& dump) {
    return static_cast<int>(std::count(dump["log"].begin(), dump["log"].end(), "Data save"));
}

TEST(HeadlessLog, EachDumpHoldsTheLinesSinceThePreviousOne) {
    const std::string dir = freshDir("log");
    // Space is the testers' save key; each press logs one "Data save" line.
    const RunResult r = runHeadless("wait 3.2\nkey Space\nframes 1\nkey Space\nframes 1\nkey Space\nframes 1\ndump " + dir +
                                        "/a.json\nkey Space\nframes 1\nkey Space\nframes 1\ndump " + dir +
                                        "/b.json\ndump " + dir + "/c.json\n",
                                    dir, "--test-keys");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto a = nlohmann::json::parse(readAll(dir + "/a.json"));
    const auto b = nlohmann::json::parse(readAll(dir + "/b.json"));
    const auto c = nlohmann::json::parse(readAll(dir + "/c.json"));
    EXPECT_EQ(saves(a), 3);
    EXPECT_EQ(saves(b), 2);
    EXPECT_TRUE(c["log"].empty()) << c["log"];
    EXPECT_FALSE(a.contains("logDropped"));
}

}  // namespace
