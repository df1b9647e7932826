// The adverts as a player meets them, by script on the real binary, each run from a fresh data
// folder: a revive video watched to the end and one closed early, rotations bought by video under
// three tunings, the daily video over several days, no fill, and an advert that fails to load while
// the tutorial holds the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFlow = "/PopupCanvas/GameOverFlow";
constexpr const char* kOffer = "/PopupCanvas/GameOverFlow/RevivePanel";
constexpr const char* kRevive = "/PopupCanvas/GameOverFlow/RevivePanel/Card/ReviveButton";
constexpr const char* kVideoClose = "/AdLayer/Rewarded/Close";
constexpr const char* kDaily = "/DailyCanvas/DailyRewardPanel";
constexpr const char* kNoVideoToast = "toast: Loading failed,please try again later";

struct AdRun {
    std::string dir;
    std::string assets;  // empty: the shipped ones
    RunResult result;

    explicit AdRun(const std::string& name) : dir(freshDir(name)) { fs::create_directories(dir + "/data"); }

    // A board where no piece of two or more cells fits: every second row full, the others with
    // single holes. Three single cells fit, and each placed one scores.
    void holeyBoard() {
        std::ofstream board(dir + "/data/board.txt", std::ios::binary);
        for (int row = 0; row < 9; ++row) board << (row % 2 ? "5 5 5 5 5 5 5 5 5\n" : "5 0 5 0 5 0 5 0 5\n");
        std::ofstream(dir + "/data/block.txt", std::ios::binary) << "0 0 0";
    }
    // The shipped assets with other remote defaults, as a configuration fetch would give them.
    void tuning(int rotatesPerAd) {
        assets = dir + "/assets";
        fs::create_directories(assets);
        const fs::path shipped = PLENQUOR_SOURCE_ASSET_DIR;
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "settings.json") fs::create_directory_symlink(e.path(), assets + "/" + e.path().filename().string());
        Json s = Json::parse(readAll((shipped / "settings.json").string()));
        s["remoteDefaults"]["number_of_rotates_per_ad"] = rotatesPerAd;
        std::ofstream(assets + "/settings.json") << s.dump(1);
    }
    void run(const std::string& script) {
        std::string text;
        std::size_t from = 0;
        while (from < script.size()) {
            const std::size_t to = script.find('\n', from);
            std::string line = script.substr(from, to - from);
            if (line.rfind("dump ", 0) == 0) line = "dump " + dir + "/" + line.substr(5) + ".json";
            text += line + "\n";
            from = to == std::string::npos ? script.size() : to + 1;
        }
        result = runHeadless(text, dir, "--seed 5" + (assets.empty() ? std::string() : " --assets '" + assets + "'"));
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    Json dump(const std::string& name) const {
        Json j = Json::parse(readAll(dir + "/" + name + ".json"), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
        return j;
    }
};

bool shown(const Json& d, const char* path) { return d["panels"].value(path, false); }
int logCount(const Json& d, const std::string& line) {
    int n = 0;
    for (const auto& l : d["log"]) n += l.get<std::string>() == line;
    return n;
}

// Past the splash, into a game whose board has no fit, on to the revive offer.
constexpr const char* kToTheOffer =
    "pref Gamestatus int 1\npref FirstTime int 1\nad latency 0\nad video 2\nwait 3.2\n"
    "click /HomeCanvas/Home/Play\nwait 3.1\n";

TEST(AdFlows, ReviveWatchedToTheEndClosesTheOfferAndPlayGoesOnWithThreeSingleCells) {
    AdRun f("ads-revive-watched");
    f.holeyBoard();
    f.run(std::string(kToTheOffer) + "dump offer\nclick " + kRevive + "\nframes 2\ndump video\nwait 2.1\ndump after\n"
          // One single cell into the hole at board cell (1, 0).
          "press -3.2 -6\nframes 3\nmove -3.0 -5\nframes 3\nmove -3.0 -4.0\nframes 3\nrelease\nframes 10\ndump placed\n");
    const Json offer = f.dump("offer");
    ASSERT_TRUE(shown(offer, kOffer));
    EXPECT_EQ(offer["prefs"]["rateus"], 1);

    const Json video = f.dump("video");
    EXPECT_EQ(video["ads"]["fullScreen"], "rewarded");
    for (const auto& piece : video["queue"]) EXPECT_EQ(piece["blockType"], 1);
    EXPECT_NE(readAll(f.dir + "/data/analytics.jsonl").find("\"WatchedRewardedVideo\""), std::string::npos);

    const Json after = f.dump("after");
    EXPECT_EQ(after["ads"]["fullScreen"], "");
    EXPECT_FALSE(shown(after, kOffer));
    EXPECT_FALSE(shown(after, kFlow)) << "the game-over overlay goes with the offer";
    EXPECT_EQ(after["prefs"]["revivepanel"], 0);
    EXPECT_EQ(after["shell"]["playAreaTouch"], true);
    EXPECT_EQ(logCount(after, "revive ReardADS Reward"), 1);
    EXPECT_EQ(logCount(after, "Close revive reward"), 1);

    const Json placed = f.dump("placed");
    EXPECT_EQ(placed["queue"].size(), 2u);
    EXPECT_GE(placed["score"]["current"], 1);
}

TEST(AdFlows, ReviveClosedEarlyLeavesTheOfferOpenWithTheTouchesBack) {
    AdRun f("ads-revive-early");
    f.holeyBoard();
    f.run(std::string(kToTheOffer) + "click " + kRevive + "\nwait 1\nclick " + kVideoClose + "\nframes 2\ndump closed\n"
          "wait 3\ndump later\n");
    const Json closed = f.dump("closed");
    EXPECT_EQ(closed["ads"]["fullScreen"], "");
    EXPECT_TRUE(shown(closed, kOffer));
    EXPECT_EQ(closed["prefs"]["revivepanel"], 1);
    EXPECT_EQ(closed["shell"]["playAreaTouch"], true);
    EXPECT_EQ(logCount(closed, "revive ReardADS Reward"), 0);
    EXPECT_EQ(logCount(closed, "Close revive reward"), 1);
    // Nothing comes later either; the next video is already loading.
    const Json later = f.dump("later");
    EXPECT_EQ(logCount(later, "revive ReardADS Reward"), 0);
    EXPECT_TRUE(shown(later, kOffer));
    EXPECT_EQ(later["ads"]["loads"]["rewarded"]["started"], 2);
}

// Skip: the interstitial loaded at start comes up over the game-over screen; closed, the screen
// is there, and the next one is loading for the next game over.
TEST(AdFlows, SkipShowsTheLoadedInterstitialOverTheGameOverScreen) {
    AdRun f("ads-skip");
    f.holeyBoard();
    f.run(std::string(kToTheOffer) + "click /PopupCanvas/GameOverFlow/RevivePanel/Card/SkipButton\nframes 2\ndump card\n"
          "click /AdLayer/Interstitial/Card/Close\nframes 2\ndump over\n");
    const Json card = f.dump("card");
    EXPECT_EQ(card["ads"]["fullScreen"], "interstitial");
    EXPECT_TRUE(shown(card, "/PopupCanvas/GameOverFlow/GameOver"));
    EXPECT_NE(readAll(f.dir + "/data/analytics.jsonl").find("\"FullscreenAdShown\""), std::string::npos);
    const Json over = f.dump("over");
    EXPECT_EQ(over["ads"]["fullScreen"], "");
    EXPECT_TRUE(shown(over, "/PopupCanvas/GameOverFlow/GameOver"));
    EXPECT_EQ(logCount(over, "HandleAdClosed event received"), 1);
    EXPECT_EQ(over["ads"]["loads"]["interstitial"]["started"], 2);
}

struct RotateCase {
    const char* name;
    int rotatesPerAd;
    int counterAfterVideo;
    bool freeAfterVideo;
};

struct RotateByVideo : ::testing::TestWithParam<RotateCase> {};

// The rotate button starts on its video face; the watched video grants the tuned rotations and
// spends one at once, arming a turn: a piece tapped and let go off the board turns on its return.
TEST_P(RotateByVideo, TheVideoGrantsTheTunedRotationsAndSpendsOneAtOnce) {
    const RotateCase& c = GetParam();
    AdRun f(std::string("ads-rotate-") + c.name);
    f.tuning(c.rotatesPerAd);
    f.run("pref Gamestatus int 1\nad latency 0\nad video 1\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 3\ndump before\n"
          "click /GameCanvas/GamePlay/RotateButton\nframes 2\ndump video\nwait 1.1\ndump granted\n"
          "press 0 -6\nframes 3\nrelease\nframes 10\ndump turned\n");
    const Json before = f.dump("before");
    EXPECT_EQ(before["rotation"]["on"], false);
    const Json video = f.dump("video");
    EXPECT_EQ(video["ads"]["fullScreen"], "rewarded");
    const Json granted = f.dump("granted");
    EXPECT_EQ(granted["rotation"]["counter"], c.counterAfterVideo);
    EXPECT_EQ(granted["rotation"]["on"], c.freeAfterVideo);
    EXPECT_EQ(granted["rotation"]["armed"], true);
    EXPECT_EQ(logCount(granted, "Rotate ReardADS Reward"), 1);
    // A marker over every waiting piece that can turn (not a single cell, not a square).
    Json turnable = Json::array();
    for (const auto& p : granted["queue"])
        if (p["blockType"] != 1 && p["blockType"] != 6) turnable.push_back(p["slot"]);
    EXPECT_EQ(granted["rotation"]["markers"], turnable);

    const Json turned = f.dump("turned");
    const auto middle = [](const Json& d) {
        for (const auto& p : d["queue"])
            if (p["slot"] == 1) return p;
        return Json();
    };
    const Json was = middle(before), now = middle(turned);
    ASSERT_FALSE(was.is_null());
    ASSERT_FALSE(now.is_null());
    const int kind = was["blockType"];
    if (kind == 1 || kind == 6) {
        EXPECT_EQ(now["rotateIndex"], was["rotateIndex"]);  // a square or a single cell never turns
    } else {
        EXPECT_NE(now["rotateIndex"], was["rotateIndex"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, RotateByVideo,
                         ::testing::Values(RotateCase{"NoneLeft", 0, 0, false}, RotateCase{"One", 1, 0, false},
                                           RotateCase{"Three", 3, 2, true}),
                         [](const ::testing::TestParamInfo<RotateCase>& i) { return std::string(i.param.name); });

TEST(AdFlows, DailyVideoWatchedAddsOneSuperBlockAndClosedEarlyOnlyClosesTheOffer) {
    AdRun f("ads-daily");
    // The first day only records itself.
    f.run("date 2026-03-09\npref Gamestatus int 1\nwait 3.5\ndump first\n");
    EXPECT_FALSE(shown(f.dump("first"), kDaily));
    // The next day: watched to the end.
    f.run("date 2026-03-10\nad latency 0\nad video 1.5\nwait 3.5\ndump offer\n"
          "click /DailyCanvas/DailyRewardPanel/Card/WatchVideoButton\nframes 2\ndump video\nwait 1.6\ndump watched\n");
    EXPECT_TRUE(shown(f.dump("offer"), kDaily));
    EXPECT_EQ(f.dump("video")["ads"]["fullScreen"], "rewarded");
    const Json watched = f.dump("watched");
    EXPECT_FALSE(shown(watched, kDaily));
    EXPECT_EQ(watched["prefs"]["superBlock"], 3);
    EXPECT_EQ(logCount(watched, "Daily ReardADS Reward"), 1);
    EXPECT_EQ(logCount(watched, "Close daily reward"), 1);
    // The day after: closed before the end.
    f.run("date 2026-03-11\nad latency 0\nad video 5\nwait 3.5\n"
          "click /DailyCanvas/DailyRewardPanel/Card/WatchVideoButton\nwait 1\nclick " + std::string(kVideoClose) +
          "\nframes 2\ndump early\n");
    const Json early = f.dump("early");
    EXPECT_FALSE(shown(early, kDaily));
    EXPECT_EQ(early["prefs"]["superBlock"], 3);
    EXPECT_EQ(logCount(early, "Daily ReardADS Reward"), 0);
    EXPECT_EQ(logCount(early, "Close daily reward"), 1);
}

// No fill: every press tells the player with a toast, and a request made while another is still
// on its way starts no second load.
TEST(AdFlows, NoFillShowsTheToastEachTimeWithOneLoadAtATime) {
    AdRun f("ads-no-fill");
    f.run("pref Gamestatus int 1\nad fail \"No fill\"\nad latency 0.5\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 3\n"
          "dump start\nclick /GameCanvas/GamePlay/RotateButton\nframes 1\nclick /GameCanvas/GamePlay/RotateButton\n"
          "frames 1\nclick /GameCanvas/GamePlay/RotateButton\nframes 2\ndump pressed\nwait 1\ndump answered\n");
    const Json start = f.dump("start");
    const int before = start["ads"]["loads"]["rewarded"]["started"];
    const Json pressed = f.dump("pressed");
    EXPECT_EQ(logCount(pressed, kNoVideoToast), 3);
    EXPECT_EQ(pressed["toast"]["text"], "Loading failed,please try again later");
    EXPECT_EQ(pressed["ads"]["loads"]["rewarded"]["started"], before + 1);
    EXPECT_LE(pressed["ads"]["loads"]["rewarded"]["pending"], 1);
    EXPECT_EQ(logCount(pressed, "Reward ads: a video is already loading"), 2);
    const Json answered = f.dump("answered");
    EXPECT_EQ(logCount(answered, "HandleRewardedAdFailedToLoad event received with message: No fill"), 1);
    EXPECT_EQ(answered["rotation"]["on"], false);
}

// The first Play locks the board for the tutorial; an advert that fails to load meanwhile must
// not hand the board back.
TEST(AdFlows, AFailedLoadDuringTheTutorialLeavesTheBoardLocked) {
    AdRun f("ads-tutorial");
    f.run("ad fill off\nad latency 4.5\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 3\ndump tutorial\nwait 2\ndump failed\n");
    const Json tutorial = f.dump("tutorial");
    EXPECT_TRUE(shown(tutorial, "/TutorialCanvas"));
    EXPECT_EQ(tutorial["shell"]["playAreaTouch"], false);
    const Json failed = f.dump("failed");
    EXPECT_GE(logCount(failed, "HandleRewardedAdFailedToLoad event received with message: No fill"), 1);
    EXPECT_TRUE(shown(failed, "/TutorialCanvas"));
    EXPECT_EQ(failed["shell"]["playAreaTouch"], false);
}

}  // namespace
