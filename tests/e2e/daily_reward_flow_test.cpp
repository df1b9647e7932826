// The daily reward offer played by scripts on the real binary across several starts that share one
// data folder: nothing on the first day, the offer on the next day's first home screen and never
// twice that day, the dim keeping Play out of reach, Watch video with no advert to show, No thanks, the
// next day arriving mid-session, and a clock set back.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

constexpr const char* kPanel = "/DailyCanvas/DailyRewardPanel";
constexpr const char* kNoVideoToast = "toast: Loading failed,please try again later";

struct DailyFlow : ::testing::Test {
    std::string dir = freshDir("daily-flow");

    // One start of the game: the script, then the dump it wrote as `name`.
    Json start(const std::string& script, const std::string& name) {
        const std::string path = dir + "/" + name + ".json";
        const RunResult r = runHeadless(script + "dump " + path + "\n", dir, "--seed 5");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Json j = Json::parse(readAll(path), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
        return j;
    }
    // Dumps written mid-script, named after the start's own dump.
    Json dumped(const std::string& name) {
        Json j = Json::parse(readAll(dir + "/" + name + ".json"), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
        return j;
    }
    std::string at(const std::string& name) const { return dir + "/" + name + ".json"; }

    static bool shown(const Json& d, const char* path) { return d["panels"].value(path, false); }
    static int logCount(const Json& d, const std::string& line) {
        int n = 0;
        for (const auto& l : d["log"]) n += l.get<std::string>() == line;
        return n;
    }
};

TEST_F(DailyFlow, OncePerDayAcrossStartsWithTheButtonsAndTheClock) {
    // First start ever: no offer, the day is recorded.
    Json d = start("date 2026-03-09\npref Gamestatus int 1\nwait 3.5\n", "first");
    EXPECT_FALSE(shown(d, kPanel));
    EXPECT_EQ(d["prefs"].value("DailyReward", ""), "2026-03-09");

    // Same day again: still nothing.
    d = start("date 2026-03-09\nwait 3.5\n", "same-day");
    EXPECT_FALSE(shown(d, kPanel));

    // The next day: the offer is up once the splash has gone, over the home screen. Watch video
    // finds no advert (none fills) and leaves the offer open; No thanks closes it and Play works.
    d = start("date 2026-03-10\nad fill off\nwait 2\ndump " + at("under-splash") +
                  "\nwait 1.5\ndump " + at("offer") +
                  "\nclick " + kPanel + "/Card/WatchVideoButton\nframes 3\ndump " + at("watch") +
                  "\nclick " + kPanel + "/Card/NoThanksButton\nframes 3\ndump " + at("declined") +
                  "\nclick /HomeCanvas/Home/Play\nframes 3\n",
              "playing");
    Json under = dumped("under-splash");
    EXPECT_TRUE(shown(under, "/SplashCanvas/Splash"));
    EXPECT_FALSE(shown(under, kPanel));
    EXPECT_EQ(under["prefs"].value("DailyReward", ""), "2026-03-09");
    Json offer = dumped("offer");
    EXPECT_TRUE(shown(offer, kPanel));
    EXPECT_TRUE(shown(offer, "/HomeCanvas/Home"));
    EXPECT_EQ(offer["prefs"].value("DailyReward", ""), "2026-03-10");
    Json watch = dumped("watch");
    EXPECT_TRUE(shown(watch, kPanel));
    EXPECT_EQ(logCount(watch, kNoVideoToast), 1);
    EXPECT_EQ(watch["superBlock"]["count"], 2);
    EXPECT_FALSE(shown(dumped("declined"), kPanel));
    EXPECT_TRUE(shown(d, "/GameCanvas/GamePlay"));
    EXPECT_EQ(d["superBlock"]["count"], 2);
    EXPECT_EQ(d["prefs"].value("superBlock", 2), 2);

    // A restart the same day brings no offer; past midnight, going Home from the pause menu does.
    d = start("date 2026-03-10\nwait 3.5\ndump " + at("same-day-2") +
                  "\nclick /HomeCanvas/Home/Play\nframes 3\ndate 2026-03-11\n"
                  "click /GameCanvas/GamePlay/PauseButton\nframes 2\n"
                  "click /PopupCanvas/Pause/Card/HomeButton\nframes 5\n",
              "midnight");
    EXPECT_FALSE(shown(dumped("same-day-2"), kPanel));
    EXPECT_TRUE(shown(d, "/HomeCanvas/Home"));
    EXPECT_TRUE(shown(d, kPanel));
    EXPECT_EQ(d["prefs"].value("DailyReward", ""), "2026-03-11");

    // The clock set back to an earlier day is a different day: offered again, that date kept.
    // Play beneath the offer cannot be reached: the tap lands on the offer.
    const RunResult r = runHeadless("date 2026-03-08\nwait 3.5\ndump " + at("clock-back") +
                                        "\nclick /HomeCanvas/Home/Play\n",
                                    dir, "--seed 5");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("click: /HomeCanvas/Home/Play is covered by " + std::string(kPanel) + "/"),
              std::string::npos)
        << r.output;
    d = dumped("clock-back");
    EXPECT_TRUE(shown(d, kPanel));
    EXPECT_EQ(d["prefs"].value("DailyReward", ""), "2026-03-08");
}

}  // namespace
