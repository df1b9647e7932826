// Captured log lines stay within a fixed number however long a run logs, and the dump takes the
// lines it shows, so a long scripted run keeps only what the next dump will hold.
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/script_driver.h"
#include "platform/engine/log.h"

namespace plat {
namespace {

struct Capturing {
    Capturing() {
        Log::clearCaptured();
        Log::setCapture(true);
        Log::setEcho(false);
    }
    ~Capturing() {
        Log::setCapture(false);
        Log::setEcho(true);
        Log::clearCaptured();
    }
};

TEST(LogCapture, KeepsTheNewestLinesUpToItsLimitAndCountsTheRest) {
    Capturing capture;
    const std::size_t total = 3 * Log::kMaxCaptured + 17;
    for (std::size_t i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
    const auto& lines = Log::captured();
    ASSERT_LE(lines.size(), Log::kMaxCaptured);
    EXPECT_EQ(lines.size() + Log::droppedCaptured(), total);
    EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));
    EXPECT_EQ(lines.front().text, "line " + std::to_string(Log::droppedCaptured()));
    Log::clearCaptured();
    EXPECT_EQ(Log::droppedCaptured(), 0u);
}

}  // namespace
}  // namespace plat
