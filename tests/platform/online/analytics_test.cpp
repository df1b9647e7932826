/*
 * Writes analytics events into a scratch folder and reads the files back as JSON lines. Analytics
 * keeps its state for the whole process, so the fixture resets it around every test and points it
 * at the folder after the reset. Recording begins with setCollectionEnabled, so a test that needs
 * something at the file's path puts it there first. The last test writes from a child process,
 * because it has to be killed in the middle.
 */
#include "platform/online/analytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "tests/platform/store/scratch_folder.h"

namespace plat {
namespace {

// A last line without its newline is returned like any other, so wholeLines looks at the raw bytes
// for the ending.
std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(test::slurp(path));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Every line a whole JSON record with a time and a name, and the file ending on a newline.
::testing::AssertionResult wholeLines(const std::string& path) {
    const std::string bytes = test::slurp(path);
    if (!bytes.empty() && bytes.back() != '\n') return ::testing::AssertionFailure() << "ends mid-line";
    for (const std::string& l : linesOf(path)) {
        // With exceptions switched off, bad text gives a discarded value, which becomes a failure
        // message naming the line.
        const auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded() || !j.contains("time") || !j.contains("name"))
            return ::testing::AssertionFailure() << "not a whole record: " << l;
    }
    return ::testing::AssertionSuccess();
}

struct AnalyticsFile : ::testing::Test {
    void SetUp() override {
        Analytics::reset();
        Analytics::setFolder(dir.path());
    }
    // Runs before dir is destroyed, so Analytics is reset while the folder still exists.
    void TearDown() override { Analytics::reset(); }
    test::ScratchFolder dir;
    test::LogCapture log;
};

TEST_F(AnalyticsFile, EachEventIsOneLineWithTimeAndNameOnlyOnceCollectionIsOn) {
    // Sent before collection is on, so it is lost and not kept for later: three calls leave two
    // lines.
    Analytics::logEvent("PlayButtonClick");
    EXPECT_FALSE(std::filesystem::exists(Analytics::filePath()));
    Analytics::setCollectionEnabled(true);
    Analytics::logEvent("PlayButtonClick");
    Analytics::logEvent("Rate\"Game\n");
    const auto lines = linesOf(Analytics::filePath());
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["name"], "PlayButtonClick");
    // Compares only the length, 24 characters, since the time itself changes from run to run.
    EXPECT_EQ(first["time"].get<std::string>().size(), std::string("2026-12-24T12:00:00.000Z").size());
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Rate\"Game\n") << "a name cannot break its line";
}

TEST_F(AnalyticsFile, PastItsCapTheFileBecomesTheOneOlderFile) {
    Analytics::setCollectionEnabled(true);
    Analytics::setCapBytes(1000);
    // Name and time alone take 41 characters, so 100 records need over 4100 bytes. The 1000 byte
    // cap is passed several times, and still only one older file remains.
    for (int i = 0; i < 100; ++i) Analytics::logEvent("FullscreenAdShown");
    auto names = dir.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"analytics.1.jsonl", "analytics.jsonl"}));
    for (const auto& n : names) {
        EXPECT_LE(std::filesystem::file_size(dir.file(n)), 1000u);
        EXPECT_TRUE(wholeLines(dir.file(n)));
    }
    EXPECT_FALSE(linesOf(dir.file("analytics.jsonl")).empty());
}

TEST_F(AnalyticsFile, ATornLastLineFromAnOldCrashIsDroppedOnOpen) {
    // The second record stops halfway with no newline. Unless it is cut off, the next event would
    // be joined to it and both would be unreadable.
    test::spill(Analytics::filePath(),
                "{\"name\":\"GameShared\",\"time\":\"2026-12-24T10:00:00.000Z\"}\n{\"name\":\"Pla");
    Analytics::setCollectionEnabled(true);
    Analytics::logEvent("RateGame");
    const auto lines = linesOf(Analytics::filePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("GameShared"), std::string::npos);
    EXPECT_NE(lines[1].find("RateGame"), std::string::npos);
    EXPECT_TRUE(Log::contains("analytics: dropped an unfinished last line"));
}

TEST_F(AnalyticsFile, ALinkPlantedAtTheFileIsNotFollowed) {
    const std::string victim = dir.file("victim.txt");
    test::spill(victim, "precious\n");
    // The link sits where the event file belongs. Recording must stop and say so in the log,
    // leaving the target as it was.
    std::filesystem::create_symlink(victim, Analytics::filePath());
    Analytics::setCollectionEnabled(true);
    Analytics::logEvent("GameShared");
    EXPECT_EQ(test::slurp(victim), "precious\n");
    EXPECT_TRUE(Log::contains("events are not recorded"));
}

TEST_F(AnalyticsFile, KilledWhileWritingLeavesOnlyWholeLines) {
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::setEcho(false);
            Analytics::setCollectionEnabled(true);
            // A small cap, so that a kill may also fall near the change from one file to the next.
            Analytics::setCapBytes(64 * 1024);
            // Ends only by the kill, so the child never returns into the test runner or removes
            // the shared scratch folder.
            for (;;) Analytics::logEvent("WatchedRewardedVideo");
        }
        // Killed only once it is writing, at a different moment each round.
        for (int i = 0; i < 2000 && !std::filesystem::exists(Analytics::filePath()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Waits 5, 12, 19, 26 and 33 ms over the five rounds. The files stay between rounds, so
        // each child carries on from what the last one left.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // waitpid has returned, so the child is gone before the files are read, and this shows
        // that a signal ended it.
        ASSERT_TRUE(WIFSIGNALED(status));
        std::size_t lines = 0;
        for (const auto& n : dir.names()) {
            EXPECT_TRUE(wholeLines(dir.file(n))) << n << " after round " << round;
            lines += linesOf(dir.file(n)).size();
        }
        EXPECT_GT(lines, 0u) << "the child wrote before it was killed";
    }
}

}  // namespace
}  // namespace plat
