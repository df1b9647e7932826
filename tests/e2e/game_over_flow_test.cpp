// A game that cannot go on, played by script on the real binary: the board file holds a full
// board, so Play ends the game at once. The no-moves message, the revive offer three seconds
// later, a revive with no video to watch, Skip to the game-over screen, and leaving it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

constexpr const char* kOverlay = "/PopupCanvas/GameOverFlow";
constexpr const char* kMessage = "/PopupCanvas/GameOverFlow/MessagePanel";
constexpr const char* kOffer = "/PopupCanvas/GameOverFlow/RevivePanel";
constexpr const char* kFinal = "/PopupCanvas/GameOverFlow/GameOver";
constexpr const char* kRateUs = "/PopupCanvas/RateUs";

struct FullBoardRun {
    std::string dir;
    RunResult result;

    explicit FullBoardRun(const std::string& name) : dir(freshDir(name)) {
        // The board and queue files exist already (FirstTime = 1), so the game reads them.
        std::filesystem::create_directories(dir + "/data");
        std::ofstream board(dir + "/data/board.txt", std::ios::binary);
        for (int row = 0; row < 9; ++row) board << "5 5 5 5 5 5 5 5 5\n";
        std::ofstream(dir + "/data/block.txt", std::ios::binary) << "0 0 0";
    }
    void run(const std::string& prefs, const std::string& steps) {
        // No advert fills: the flow itself is the subject here.
        std::string script = "pref Gamestatus int 1\npref FirstTime int 1\nad fill off\n" + prefs + "wait 3.2\n";
        std::size_t from = 0;
        while (from < steps.size()) {
            const std::size_t to = steps.find('\n', from);
            std::string line = steps.substr(from, to - from);
            if (line.rfind("dump ", 0) == 0) line = "dump " + dir + "/" + line.substr(5) + ".json";
            script += line + "\n";
            from = to == std::string::npos ? steps.size() : to + 1;
        }
        result = runHeadless(script, dir, "--seed 5");
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    Json dump(const std::string& name) const {
        Json j = Json::parse(readAll(dir + "/" + name + ".json"), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
        return j;
    }
};

bool shown(const Json& d, const char* path) {
    EXPECT_TRUE(d["panels"].contains(path)) << path;
    return d["panels"].value(path, false);
}

TEST(GameOverFlow, MessageThenOfferThenReviveWithoutVideoThenSkipToTheFinalScreen) {
    FullBoardRun f("gameover-flow");
    f.run("pref currentScore int 23\npref HighestScore int 10\n",
          "click /HomeCanvas/Home/Play\nframes 2\ndump message\n"
          "wait 2.8\ndump still\n"
          "wait 0.3\ndump offer\n"
          "click /PopupCanvas/GameOverFlow/RevivePanel/Card/ReviveButton\nframes 2\ndump revived\n"
          "click /PopupCanvas/GameOverFlow/RevivePanel/Card/SkipButton\nframes 2\ndump over\n");

    const Json message = f.dump("message");
    EXPECT_TRUE(shown(message, kOverlay));
    EXPECT_TRUE(shown(message, kMessage));
    EXPECT_FALSE(shown(message, kOffer));
    EXPECT_EQ(message["shell"]["playAreaTouch"], false);
    EXPECT_EQ(message["prefs"]["rateus"], 1);
    // The end of the game settled the best score at once.
    EXPECT_EQ(message["prefs"]["HighestScore"], 23);

    const Json still = f.dump("still");
    EXPECT_TRUE(shown(still, kMessage));
    EXPECT_FALSE(shown(still, kOffer));

    const Json offer = f.dump("offer");
    EXPECT_FALSE(shown(offer, kMessage));
    EXPECT_TRUE(shown(offer, kOffer));
    EXPECT_EQ(offer["prefs"]["revivepanel"], 1);

    // No video loaded: the single cells are dealt, a toast says so, the offer stays.
    const Json revived = f.dump("revived");
    EXPECT_TRUE(shown(revived, kOffer));
    EXPECT_FALSE(shown(revived, kFinal));
    ASSERT_EQ(revived["queue"].size(), 3u);
    for (const auto& piece : revived["queue"]) EXPECT_EQ(piece["blockType"], 1);
    EXPECT_NE(revived["log"].dump().find("toast: Loading failed,please try again later"), std::string::npos);
    EXPECT_EQ(revived["prefs"]["revivepanel"], 1);

    const Json over = f.dump("over");
    EXPECT_TRUE(shown(over, kFinal));
    EXPECT_FALSE(shown(over, kOffer));
    EXPECT_FALSE(shown(over, kMessage));
    EXPECT_FALSE(shown(over, kRateUs));  // one offer so far
    EXPECT_EQ(over["prefs"]["currentScore"], 0);
    EXPECT_EQ(over["prefs"]["HighestScore"], 23);
    EXPECT_EQ(over["prefs"]["revivepanel"], 0);
    EXPECT_EQ(over["shell"]["playAreaTouch"], false);
    // None was loaded: the game over only starts loading one for the next time.
    EXPECT_EQ(over["ads"]["fullScreen"], "");
    EXPECT_GE(over["ads"]["loads"]["interstitial"]["started"], 2);
}

TEST(GameOverFlow, TheThirdOfferBringsTheRatingPromptOverTheFinalScreenAndLaterClosesIt) {
    FullBoardRun f("gameover-rate");
    f.run("pref rateus int 2\n",
          "click /HomeCanvas/Home/Play\nwait 3.1\n"
          "click /PopupCanvas/GameOverFlow/RevivePanel/Card/SkipButton\nframes 2\ndump prompt\n"
          "click /PopupCanvas/RateUs/Card/LaterButton\nframes 2\ndump later\n");
    const Json prompt = f.dump("prompt");
    EXPECT_TRUE(shown(prompt, kFinal));
    EXPECT_TRUE(shown(prompt, kRateUs));
    EXPECT_EQ(prompt["prefs"]["rateus"], 0);
    const Json later = f.dump("later");
    EXPECT_FALSE(shown(later, kRateUs));
    EXPECT_TRUE(shown(later, kFinal));
}

TEST(GameOverFlow, HomeAndRestartLeaveTheFinalScreenForTheHomeScreen) {
    for (const char* button : {"HomeButton", "RestartButton"}) {
        SCOPED_TRACE(button);
        FullBoardRun f(std::string("gameover-leave-") + button);
        f.run("pref currentScore int 9\n",
              "click /HomeCanvas/Home/Play\nwait 3.1\n"
              "click /PopupCanvas/GameOverFlow/RevivePanel/Card/SkipButton\nframes 2\n"
              "click /PopupCanvas/GameOverFlow/GameOver/Screen/Card/" + std::string(button) +
                  "\nframes 3\ndump home\n");
        const Json home = f.dump("home");
        EXPECT_TRUE(home["panels"].value("/HomeCanvas/Home", false)) << home["panels"].dump();
        EXPECT_FALSE(shown(home, kOverlay));
        EXPECT_FALSE(shown(home, kFinal));
        EXPECT_EQ(home["prefs"]["currentScore"], 0);
        EXPECT_EQ(home["prefs"]["HighestScore"], 9);
        // The finished game is not what the next Play restores.
        const Json saved = Json::parse(readAll(f.dir + "/data/board1111.txt"), nullptr, false);
        ASSERT_TRUE(saved.contains("listdata")) << saved.dump();
        for (const auto& v : saved["listdata"]) EXPECT_EQ(v, 0);
    }
}

}  // namespace
