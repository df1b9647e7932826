// The online services in a scripted run of the real binary: every analytics event once per
// press, the shared picture as an independent decoder reads it, push events in the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;

namespace {

// Plays one long scripted run over a prepared full board, then judges it from what it left: the
// analytics file, the shared picture and the program's output. The clicks form a chain in which
// one screen leads to the next, from Play through the revive offer and the game-over card back to
// home and Settings, so a step cannot be moved or dropped alone. The counts rely on the script
// pressing the buttons exactly as listed.
constexpr const char* kCard = "/PopupCanvas/GameOverFlow/GameOver/Screen/Card";

// Reads one JSON object per line and tallies them by name. A line that does not parse fails the
// test but the count goes on; an object without a name is tallied under the empty one.
std::map<std::string, int> eventCounts(const std::string& path) {
    std::map<std::string, int> n;
    std::istringstream in(readAll(path));
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        if (!j.is_discarded()) ++n[j.value("name", "")];
    }
    return n;
}

// Returns the first line the decoder script prints, without its newline. When nothing can be read
// it returns a plain text, so the caller's comparison fails with a readable message. The path goes
// between single quotes and must not contain one.
std::string pngInfo(const std::string& path) {
    const std::string cmd = "python3 " PLENQUOR_TEST_DIR "/tools/png_info.py '" + path + "'";
    // The deleter closes the pipe on both return paths and is not called for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[128] = {0};
    if (!p || std::fgets(buf, sizeof buf, p.get()) == nullptr) return "no output";
    std::string s = buf;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

TEST(ServicesFlow, EachEventOncePerPressTheSharedPictureAndPushEvents) {
    const std::string dir = freshDir("services-flow");
    // A full board: Play ends the game at once, so one run reaches every event's button.
    std::filesystem::create_directories(dir + "/data");
    {
        // The surrounding braces close this stream, so the board is flushed to disk before the
        // game starts.
        std::ofstream board(dir + "/data/board.txt", std::ios::binary);
        // Nine rows of nine occupied cells leave no room for a piece, which is what ends the game
        // right after Play.
        for (int row = 0; row < 9; ++row) board << "5 5 5 5 5 5 5 5 5\n";
        // The unnamed stream is destroyed at the end of the statement, which writes the file out.
        std::ofstream(dir + "/data/block.txt", std::ios::binary) << "0 0 0";
    }
    // No advert fills, so no video or card stands between the buttons.
    const std::string script = std::string("pref Gamestatus int 1\npref FirstTime int 1\nad fill off\nwait 3.2\n") +
                               "click /HomeCanvas/Home/Play\nframes 2\nwait 3.1\n"
                               "click /PopupCanvas/GameOverFlow/RevivePanel/Card/ReviveButton\nframes 2\n"
                               "click /PopupCanvas/GameOverFlow/RevivePanel/Card/SkipButton\nframes 2\n"
                               "click " + kCard + "/ShareButton\nframes 2\n"
                               "click " + kCard + "/HomeButton\nwait 0.5\n"
                               "click /HomeCanvas/Home/RateButton\nframes 2\n"
                               "click /HomeCanvas/Home/SettingsButton\nframes 2\n"
                               "click /PopupCanvas/Settings/Card/ShareButton\nframes 3\n"
                               "push-token secret-token-4711\npush-message news@plenquor.example\nframes 1\n";
    const RunResult r = runHeadless(script, dir, "--seed 5");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto n = eventCounts(dir + "/data/analytics.jsonl");
    // count() is asked first because at() throws for an event that was not logged; this way it
    // reads as 0 and the expectation fails normally.
    EXPECT_EQ(n.count("PlayButtonClick") ? n.at("PlayButtonClick") : 0, 1);
    EXPECT_EQ(n.count("WatchedRewardedVideo") ? n.at("WatchedRewardedVideo") : 0, 1) << "also with no video to show";
    EXPECT_EQ(n.count("RateGame") ? n.at("RateGame") : 0, 1);
    // The script presses two share buttons, one on the game-over card and one in Settings, yet a
    // single event is expected.
    EXPECT_EQ(n.count("GameShared") ? n.at("GameShared") : 0, 1) << "the score share is not the screenshot share";
    // Logged only for an interstitial that is loaded and shown; at most the one after Skip.
    EXPECT_LE(n.count("FullscreenAdShown") ? n.at("FullscreenAdShown") : 0, 1);

    EXPECT_EQ(pngInfo(dir + "/data/cache/Plenquoru.png"), "540 960 2 8 1") << "the headless window, RGB, no alpha";
    EXPECT_NE(r.output.find("Share btn working"), std::string::npos);
    EXPECT_NE(r.output.find("share: Copied to the clipboard"), std::string::npos);
    EXPECT_NE(r.output.find("share: Screenshot saved"), std::string::npos);
    // Pairs with the next check: the token did arrive, so its absence from the output means it was
    // held back.
    EXPECT_NE(r.output.find("Received a push-messaging registration token"), std::string::npos);
    EXPECT_EQ(r.output.find("secret-token-4711"), std::string::npos) << "the token is never logged";
    EXPECT_NE(r.output.find("Received a new message from: news@plenquor.example"), std::string::npos);
    EXPECT_NE(r.output.find("Could not resolve all RemoteConfig dependencies: unavailable (no server address)"),
              std::string::npos)
        << "the shipped settings name no server";
}

}  // namespace
