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
constexpr const char* kPastSplash = "wait 3.2\n";

struct Session {
    std::string dir;
    explicit Session(const std::string& name) : dir(freshDir(name)) {}
    // Runs the script in the same data folder; "dump NAME" writes NAME.json beside it.
    void play(std::string script, const std::string& extra = "--seed 10") {
        std::string text;
        for (std::size_t from = 0; from < script.size();) {
            std::size_t to = script.find('\n', from);
            std::string line = script.substr(from, to - from);
            if (line.rfind("dump ", 0) == 0) line = "dump " + dir + "/" + line.substr(5) + ".json";
            text += line + "\n";
            from = to == std::string::npos ? script.size() : to + 1;
        }
        const RunResult r = runHeadless(text, dir, extra);
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    Json dump(const std::string& name) const {
        Json j = Json::parse(readAll(dir + "/" + name + ".json"), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
        return j;
    }
};

// Drags the pieces of the queue, one slot after another, onto spots spread over the board; a
// piece that does not fit where it is dropped goes back, as it would for a player.
std::string dragPiecesAround() {
    const float spots[][2] = {{-3, 4}, {0, 4},     {3, 4},      {-3, 1},     {0, 1},     {3, 1},
                              {-3, -2}, {0, -2},   {3, -2},     {-1.5, 2.5}, {1.5, -0.5}, {-1.5, -0.5},
                              {1.5, 2.5}, {-4, -2.5}, {4, 5},  {-4, 5},     {4, -2.5},  {0, 2.5}};
    const float slots[] = {-3.2f, 0, 3.2f};
    std::string s;
    int k = 0;
    for (const auto& spot : spots) {
        const float from = slots[k++ % 3];
        char buf[256];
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
    ASSERT_GE(score, 30) << "the drags were meant to score at least 30 points";
    EXPECT_EQ(d["score"]["stars"], score / 15) << score << " points";
    EXPECT_GE(d["score"]["stars"].get<int>(), 2);
    EXPECT_EQ(d["prefs"]["Times"], score % 15) << "the points since the last star";
}

}  // namespace
