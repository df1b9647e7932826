// Stars earned by play and spent on the skin screen, and the theme and skin choices kept across
// restarts, played by scripts on the real binary the way a player would.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

// Past the cold-start splash, with the tutorial and today's daily offer already behind.
constexpr const char* kReturningPlayer =
    "pref Gamestatus int 1\npref DailyReward text 2026-12-24\ndate 2026-12-24\n";
// Kept apart from the preferences, which go before it in a script; a restart uses this part alone,
// so that stored choices have to stand by themselves.
constexpr const char* kPastSplash = "wait 3.2\n";

// Holds one data folder for its lifetime. Each play() is a new start of the game on what earlier
// calls left there, which is how the tests below make a restart.
struct Session {
    std::string dir;
    explicit Session(const std::string& name) : dir(freshDir(name)) {}
    // Runs the script in the same data folder; "dump NAME" writes NAME.json beside it.
    void play(std::string script, const std::string& extra = "--seed 10") {
        // Copies the script line by line and rewrites the dump lines: "dump bought" becomes a dump
        // to bought.json inside the session's folder.
        std::string text;
        for (std::size_t from = 0; from < script.size();) {
            std::size_t to = script.find('\n', from);
            // On a last line without a newline, to is npos; the length is then huge and substr
            // cuts it at the end of the text.
            std::string line = script.substr(from, to - from);
            if (line.rfind("dump ", 0) == 0) line = "dump " + dir + "/" + line.substr(5) + ".json";
            text += line + "\n";
            // Jumping to the script's size ends the loop; npos + 1 would wrap to 0 and start over.
            from = to == std::string::npos ? script.size() : to + 1;
        }
        const RunResult r = runHeadless(text, dir, extra);
        // Returns from play() alone, so the calling test carries on and its next dump() reports
        // what is missing.
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    // A dump that was not written or is broken is recorded as a failure and returned discarded,
    // since a function with a result cannot use ASSERT.
    Json dump(const std::string& name) const {
        Json j = Json::parse(readAll(dir + "/" + name + ".json"), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
        return j;
    }
};

// Drags the pieces of the queue, one slot after another, onto spots spread over the board; a
// piece that does not fit where it is dropped goes back, as it would for a player.
std::string dragPiecesAround() {
    // World coordinates of the drop points. There are 18, so with three slots taken in turn each
    // slot is dragged six times.
    const float spots[][2] = {{-3, 4}, {0, 4},     {3, 4},      {-3, 1},     {0, 1},     {3, 1},
                              {-3, -2}, {0, -2},   {3, -2},     {-1.5, 2.5}, {1.5, -0.5}, {-1.5, -0.5},
                              {1.5, 2.5}, {-4, -2.5}, {4, 5},  {-4, 5},     {4, -2.5},  {0, 2.5}};
    const float slots[] = {-3.2f, 0, 3.2f};
    std::string s;
    int k = 0;
    for (const auto& spot : spots) {
        // Cycles through the slots: the first drag starts at -3.2, the second at 0, the third at
        // 3.2, the fourth at -3.2 again.
        const float from = slots[k++ % 3];
        char buf[256];
        // Moves by way of the halfway point, so the game sees a drag and not one jump. From slot
        // -3.2 to the spot (-3, 4) the stop is at (-3.1, -1), as the queue lies at y -6.
        std::snprintf(buf, sizeof buf, "press %g -6\nwait 0.2\nmove %g %g\nwait 0.2\nmove %g %g\nwait 0.3\nrelease\nwait 1\n",
                      from, (from + spot[0]) / 2, (spot[1] - 6) / 2, spot[0], spot[1]);
        s += buf;
    }
    return s;
}

TEST(Stars, EveryFifteenPointsScoredInPlayTurnIntoAStar) {
    Session run("stars_by_play");
    run.play(std::string(kReturningPlayer) + kPastSplash + "click /HomeCanvas/Home/Play\nwait 1\n" + dragPiecesAround() +
             "dump after\n");
    const Json d = run.dump("after");
    const int score = d["score"]["current"];
    // Guards the checks below: with under 15 points, zero stars would match zero and prove
    // nothing.
    ASSERT_GE(score, 30) << "the drags were meant to score at least 30 points";
    // Integer division drops the rest: 47 points give 3 stars, and the 2 left over are what Times
    // must hold. No stars are stored beforehand, so the total is what play earned.
    EXPECT_EQ(d["score"]["stars"], score / 15) << score << " points";
    EXPECT_GE(d["score"]["stars"].get<int>(), 2);
    EXPECT_EQ(d["prefs"]["Times"], score % 15) << "the points since the last star";
}

// The three frames let the skin screen open before a script clicks on it.
constexpr const char* kOpenSkinsFromHome = "click /HomeCanvas/Home/ThemeButton\nframes 3\n";
constexpr const char* kSkins = "/SkinCanvas/SkinScreen/Skins/";

TEST(SkinScreen, TooFewStarsShowThePriceForTwoSecondsAndBuyNothing) {
    Session run("skins_999");
    // 999 is one star short of the price. The last two dumps bracket the 2 s limit, at about 1.9 s
    // and 2.1 s after the press.
    run.play(std::string(kReturningPlayer) + "pref Stars int 999\n" + kPastSplash + kOpenSkinsFromHome +
             "click " + kSkins + "Fall/Buy\nframes 2\ndump asked\nwait 1.9\ndump stillShown\nwait 0.2\ndump hidden\n");
    const Json asked = run.dump("asked");
    EXPECT_TRUE(asked["skins"]["notEnoughStars"].get<bool>());
    EXPECT_EQ(asked["skins"]["amountText"], "1000");
    EXPECT_EQ(asked["score"]["stars"], 999);
    // The purchase is stored under this key, so its absence shows that nothing was bought, not
    // merely that the stars were left alone.
    EXPECT_FALSE(asked["prefs"].contains("FallBtn"));
    EXPECT_TRUE(asked["skins"]["buyButtons"]["Fall"].get<bool>());
    EXPECT_TRUE(run.dump("stillShown")["skins"]["notEnoughStars"].get<bool>());
    EXPECT_FALSE(run.dump("hidden")["skins"]["notEnoughStars"].get<bool>()) << "hidden 2 s after the press";
}

TEST(SkinScreen, ExactlyThePriceBuysTheSkinAndThePurchaseOutlivesARestart) {
    Session run("skins_2500");
    // The balance equals the price, which tests that the comparison lets an exact match through
    // and leaves 0.
    run.play(std::string(kReturningPlayer) + "pref Stars int 2500\n" + kPastSplash + kOpenSkinsFromHome +
             "click " + kSkins + "Spring/Buy\nframes 2\ndump bought\n");
    const Json bought = run.dump("bought");
    EXPECT_EQ(bought["score"]["stars"], 0);
    EXPECT_EQ(bought["prefs"]["SpringBtn"], 1);
    EXPECT_FALSE(bought["skins"]["buyButtons"]["Spring"].get<bool>());
    EXPECT_FALSE(bought["skins"]["notEnoughStars"].get<bool>());
    EXPECT_EQ(bought["skins"]["current"], "Day") << "buying does not apply the skin";

    // A new start of the app: the button stays hidden and Use now applies the skin.
    run.play(std::string(kPastSplash) + kOpenSkinsFromHome + "dump restarted\nclick " + kSkins +
             "Spring/Use\nframes 2\ndump used\n");
    const Json restarted = run.dump("restarted");
    EXPECT_FALSE(restarted["skins"]["buyButtons"]["Spring"].get<bool>());
    // A skin not bought keeps its button, so the hidden one for Spring is due to the purchase and
    // not to the restart.
    EXPECT_TRUE(restarted["skins"]["buyButtons"]["Candy"].get<bool>());
    const Json used = run.dump("used");
    EXPECT_EQ(used["skins"]["current"], "Spring");
    EXPECT_EQ(used["skins"]["background"], "skins/Spring");
    EXPECT_FALSE(used["panels"]["/SkinCanvas/SkinScreen"].get<bool>()) << "Use closes the screen";
}

TEST(SkinScreen, AnUnboughtSkinsUseButtonCannotBePressed) {
    // Its buy button lies over it: a press there buys, or shows the price; the skin stays unused.
    const std::string dir = freshDir("skins_covered");
    // Calls the runner directly because Session::play() insists on exit code 0, and this script is
    // meant to be refused.
    const RunResult r = runHeadless(std::string(kReturningPlayer) + "pref Stars int 5\n" + kPastSplash +
                                        kOpenSkinsFromHome + "click " + kSkins + "Pattern/Use\n",
                                    dir, "--seed 10");
    // The script runner stops with 2 when the thing to click lies under something else, and names
    // both in its output.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("Pattern/Use is covered by /SkinCanvas/SkinScreen/Skins/Pattern/Buy"), std::string::npos)
        << r.output;

    Session run("skins_refused");
    // The second half presses the button on top, with too few stars, to show that this way does
    // not apply the skin either.
    run.play(std::string(kReturningPlayer) + "pref Stars int 5\n" + kPastSplash + kOpenSkinsFromHome + "click " +
             kSkins + "Pattern/Buy\nframes 2\ndump after\n");
    const Json after = run.dump("after");
    EXPECT_EQ(after["skins"]["current"], "Day");
    EXPECT_EQ(after["skins"]["background"], "skins/Day");
    EXPECT_EQ(after["skins"]["amountText"], "5000");
}

TEST(SkinScreen, UseDuringPlayRedrawsUnderTheNewSkinAndKeepsTheGameGoing) {
    Session run("skins_in_play");
    // Drags the middle piece to the centre first, so that the boards compared later are not just
    // two empty ones.
    run.play(std::string(kReturningPlayer) + kPastSplash + "click /HomeCanvas/Home/Play\nwait 1\n" +
             "press 0 -6\nwait 0.2\nmove 0 -3\nwait 0.2\nmove 0 0\nwait 0.3\nrelease\nwait 1\ndump played\n" +
             "click /GameCanvas/GamePlay/PauseButton\nframes 2\nclick /PopupCanvas/Pause/Card/ThemeButton\nframes 2\n" +
             "click " + kSkins + "Night/Use\nframes 2\ndump night\n");
    const Json played = run.dump("played"), night = run.dump("night");
    EXPECT_EQ(night["skins"]["current"], "Night");
    EXPECT_EQ(night["skins"]["background"], "skins/Night");
    // Json compares numbers by value, so the integers here also match components dumped as 1.0.
    EXPECT_EQ(night["skins"]["labelColour"], Json::array({1, 1, 1, 1})) << "white labels on the night sky";
    EXPECT_EQ(night["board"], played["board"]) << "the board is redrawn, not changed";
    EXPECT_EQ(night["score"]["current"], played["score"]["current"]);
    EXPECT_FALSE(night["panels"]["/SkinCanvas/SkinScreen"].get<bool>());
}

TEST(ThemePicker, TheChosenThemeAndSkinAreThereAgainAfterARestart) {
    Session run("theme_restart");
    // The theme is chosen before the skin because both set the background; the skin, applied last,
    // has to be the one that shows.
    run.play(std::string(kReturningPlayer) + "pref Stars int 1000\n" + kPastSplash + kOpenSkinsFromHome +
             "click /SkinCanvas/SkinScreen/ThemePicker/Dark\nframes 2\nclick " + kSkins +
             "Winter/Buy\nframes 2\nclick " + kSkins + "Winter/Use\nframes 2\ndump chosen\n");
    const Json chosen = run.dump("chosen");
    EXPECT_EQ(chosen["skins"]["theme"], "Dark");
    EXPECT_EQ(chosen["prefs"]["Themes"], "Dark");
    EXPECT_EQ(chosen["skins"]["current"], "Winter");
    // No preference is set in this run, so theme, skin and purchase must come from the folder. One
    // dump is taken on the home screen and one in a game.
    run.play(std::string(kPastSplash) + "dump again\nclick /HomeCanvas/Home/Play\nwait 1\ndump playing\n");
    const Json again = run.dump("again");
    EXPECT_EQ(again["skins"]["theme"], "Dark");
    EXPECT_EQ(again["skins"]["current"], "Winter");
    EXPECT_EQ(again["skins"]["background"], "skins/Winter") << "the skin goes back over the theme's background";
    EXPECT_EQ(again["skins"]["labelColour"], Json::array({0, 0, 0, 1})) << "black labels on the light winter sky";
    EXPECT_EQ(again["prefs"]["WinterBtn"], 1);
    // Starting a game must not bring the theme's own background back over the skin.
    EXPECT_EQ(run.dump("playing")["skins"]["background"], "skins/Winter");
}

}  // namespace
