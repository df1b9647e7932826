// Playing without a mouse, on the real binary: each row presses keys as a player would (after
// the splash, on the home screen or in a game) and checks what the player would see afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

// Plays the game headless from small scripts and judges it by its JSON dumps. For a table row, the
// script is one stored preference, the row's start, a first dump, the row's keys, a second's wait
// and a second dump; the row's own check then compares the two snapshots. Rows share no state,
// because a row works in a folder named after it, and they run with the same seed. The quit test
// stands apart from the table because it needs two runs over one folder: a key ends the first, and
// the second must find what it saved.
constexpr const char* kHome = "wait 3.2\n";
// The splash stays up for about 3 s, so Play is clicked just after it; the extra second lets the
// game screen settle before the first dump.
constexpr const char* kInGame = "wait 3.2\nclick /HomeCanvas/Home/Play\nwait 1\n";

// A path absent from the dump counts as hidden, because value() falls back to false; spell paths
// exactly, above all in negative checks. The panels object itself must exist, as operator[] on a
// const Json cannot insert it.
bool shown(const Json& d, const char* panel) { return d["panels"].value(panel, false); }

// Counts occupied cells. -1 marks an empty cell and other numbers count once whatever their value,
// so a column of -1, 5, 5 adds 2.
int filled(const Json& d) {
    int n = 0;
    for (const auto& column : d["board"])
        for (const auto& v : column) n += v.get<int>() != -1;
    return n;
}

// Matches a whole log entry, not a part of one: "Data save" with more text after it would not
// count.
bool logged(const Json& d, const std::string& line) {
    for (const auto& l : d["log"])
        if (l.get<std::string>() == line) return true;
    return false;
}

// Rows fill this by position, so the field order must match the table below. extraArgs comes last
// with a default so that most rows can leave it out.
struct KeyCase {
    // Becomes both the test's suffix and part of its folder name, so it must be unique and use
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    const char* start;  // kHome or kInGame
    // Lines are separated by a newline, but the last one needs none: the test adds it.
    const char* keys;   // script lines; the dump follows them
    std::function<void(const Json& before, const Json& after)> check;
    const char* extraArgs = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failing row would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, DoWhatAPlayerExpects) {
    const KeyCase& c = GetParam();
    const std::string dir = freshDir(std::string("keys-") + c.name);
    // The wait before the second dump gives panels time to open or close, so a check sees a state
    // that lasted and not one that flashed by.
    const RunResult r = runHeadless(std::string("pref Gamestatus int 1\n") + c.start + "dump " + dir + "/before.json\n" +
                                        c.keys + "\nwait 1\ndump " + dir + "/after.json\n",
                                    dir, std::string("--seed 3 ") + c.extraArgs);
    // Checked before the dumps are read: a script that stopped early may have written neither, and
    // the run's output explains why.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // With exceptions off, an absent or cut-short dump parses to a discarded value, which the
    // assertion below reports together with the run's output.
    const Json before = Json::parse(readAll(dir + "/before.json"), nullptr, false);
    const Json after = Json::parse(readAll(dir + "/after.json"), nullptr, false);
    ASSERT_FALSE(before.is_discarded() || after.is_discarded()) << r.output;
    // Kept last because an ASSERT inside a check returns from the lambda alone, not from this
    // test.
    c.check(before, after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    testing::Values(
        KeyCase{"TabShowsTheRingOnPlayAndEnterPressesIt", kHome, "key Tab\nframes 2\nkey Enter",
                [](const Json& before, const Json& after) {
                    EXPECT_TRUE(before["focus"].is_null()) << "no ring before a key is used";
                    EXPECT_TRUE(shown(after, "/GameCanvas/GamePlay"));
                    EXPECT_FALSE(shown(after, "/HomeCanvas/Home"));
                }},
        KeyCase{"AFirstEnterOnlyShowsTheRing", kHome, "key Enter",
                [](const Json&, const Json& after) {
                    // With no ring yet, Enter has to place it on Play without pressing Play; the
                    // home panel still being shown proves the second half.
                    EXPECT_EQ(after["focus"], "/HomeCanvas/Home/Play");
                    EXPECT_TRUE(shown(after, "/HomeCanvas/Home"));
                }},
        // From the last button in reading order (whatever sits lowest), Tab wraps to the first.
        KeyCase{"ShiftTabGoesToTheLastButtonAndTabWrapsToTheFirst", kHome, "key Shift+Tab\nkey Tab",
                [](const Json&, const Json& after) { EXPECT_EQ(after["focus"], "/HomeCanvas/Home/Play"); }},
        KeyCase{"DownFromPlayGoesToTheRowBelow", kHome, "key Tab\nkey Down",
                [](const Json&, const Json& after) {
                    // The row below holds several buttons, and which of them counts as nearest
                    // depends on the layout, so the three are equally right.
                    const std::string f = after["focus"].get<std::string>();
                    EXPECT_TRUE(f == "/HomeCanvas/Home/RateButton" || f == "/HomeCanvas/Home/ThemeButton" ||
                                f == "/HomeCanvas/Home/SettingsButton")
                        << f;
                }},
        KeyCase{"TheRingNeverReachesUnderAnOpenDialog", kHome,
                "click /HomeCanvas/Home/SettingsButton\nwait 1\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab",
                [](const Json&, const Json& after) {
                    // Must be an ASSERT: reading a null focus as a string on the next line would
                    // throw.
                    ASSERT_TRUE(after["focus"].is_string());
                    // rfind with position 0 is a starts-with test, so the ring may rest on
                    // whichever button of the dialog it has reached.
                    EXPECT_EQ(after["focus"].get<std::string>().rfind("/PopupCanvas/Settings/", 0), 0u) << after["focus"];
                }},
        KeyCase{"EscapeClosesSettings", kHome, "click /HomeCanvas/Home/SettingsButton\nwait 1\nkey Escape",
                [](const Json&, const Json& after) {
                    EXPECT_FALSE(shown(after, "/PopupCanvas/Settings"));
                    EXPECT_TRUE(shown(after, "/HomeCanvas/Home"));
                }},
        KeyCase{"EscapeOnTheHomeScreenDoesNothing", kHome, "key Escape",
                [](const Json&, const Json& after) { EXPECT_TRUE(shown(after, "/HomeCanvas/Home")); }},
        KeyCase{"EscapeOpensPauseAndEscapeClosesIt", kInGame, "key Escape\nwait 0.5\nkey Escape",
                [](const Json&, const Json& after) {
                    // Works with the row below, which shows that a single Escape does open Pause;
                    // hidden here therefore means the second one closed it.
                    EXPECT_FALSE(shown(after, "/PopupCanvas/Pause"));
                    EXPECT_TRUE(shown(after, "/GameCanvas/GamePlay"));
                }},
        KeyCase{"EscapeOpensPause", kInGame, "key Escape",
                [](const Json& before, const Json& after) {
                    EXPECT_FALSE(shown(before, "/PopupCanvas/Pause"));
                    EXPECT_TRUE(shown(after, "/PopupCanvas/Pause"));
                    EXPECT_TRUE(after["screenSaver"].get<bool>()) << "paused: the screen may sleep";
                    EXPECT_FALSE(before["screenSaver"].get<bool>()) << "in play: the screen stays awake";
                }},
        KeyCase{"ADigitPicksThatQueuePieceAndHoldsIt", kInGame, "key 2",
                [](const Json&, const Json& after) {
                    ASSERT_TRUE(after["selection"].is_object()) << "still held a second later";
                    EXPECT_EQ(after["selection"]["kind"], "block");
                    // Keys count from 1 and slots from 0, so key 2 holds slot 1.
                    EXPECT_EQ(after["selection"]["slot"], 1);
                    EXPECT_TRUE(after["focus"].is_null()) << "no ring while a piece is held";
                }},
        KeyCase{"ArrowsAimAndEnterDropsWhereThePreviewWas", kInGame, "key 2\nwait 0.3\nkey Left\nkey Left\nkey Down\nwait 0.3\nkey Enter",
                [](const Json& before, const Json& after) {
                    // The board has to start empty, or filled cells afterwards would not prove
                    // that this piece was dropped.
                    EXPECT_EQ(filled(before), 0);
                    EXPECT_GT(filled(after), 0);
                    EXPECT_GT(after["score"]["current"].get<int>(), 0);
                    EXPECT_TRUE(after["selection"].is_null());
                }},
        KeyCase{"EscapePutsTheHeldPieceBackAndOpensNothing", kInGame, "key 1\nwait 0.3\nkey Right\nkey Escape",
                [](const Json&, const Json& after) {
                    // No cell and no point means the piece went back to the queue and was not
                    // dropped where it was aimed.
                    EXPECT_EQ(filled(after), 0);
                    EXPECT_EQ(after["score"]["current"], 0);
                    EXPECT_TRUE(after["selection"].is_null());
                    // While a piece is held, Escape is used up by putting it back; the same key
                    // would otherwise open Pause.
                    EXPECT_FALSE(shown(after, "/PopupCanvas/Pause"));
                }},
        KeyCase{"SPicksTheSuperBlockAndSpaceDropsIt", kInGame, "key S\nwait 0.3\nkey Space",
                [](const Json& before, const Json& after) {
                    // Compared with the count before, not with a fixed number, so the row holds
                    // whatever stock a game starts with.
                    EXPECT_EQ(after["superBlock"]["count"].get<int>(), before["superBlock"]["count"].get<int>() - 1);
                    EXPECT_FALSE(logged(after, "Data save")) << "Space is not the save key without --test-keys";
                }},
        KeyCase{"TheTestersKeysDoNothingWithoutTheFlag", kInGame, "key R\nframes 2\nkey Space\nkey A",
                [](const Json& before, const Json& after) {
                    // The row below shows R turning the queued pieces into type 1, so a queue
                    // unchanged in size and types means the key was ignored.
                    EXPECT_EQ(after["queue"].size(), before["queue"].size());
                    for (std::size_t i = 0; i < after["queue"].size(); ++i)
                        EXPECT_EQ(after["queue"][i]["blockType"], before["queue"][i]["blockType"]);
                    EXPECT_FALSE(logged(after, "Data save"));
                    EXPECT_FALSE(logged(after, "Data Load"));
                }},
        KeyCase{"TheTestersKeysActWithTheFlag", kInGame, "key R\nframes 2\nkey Space",
                [](const Json&, const Json& after) {
                    for (const auto& piece : after["queue"]) EXPECT_EQ(piece["blockType"], 1);
                    EXPECT_TRUE(logged(after, "Data save"));
                },
                "--test-keys"}),
    [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// Ctrl+Q is the same quit request as closing the window: the run ends, and the game is saved.
TEST(KeysQuit, CtrlQEndsTheRunAndSaves) {
    const std::string dir = freshDir("keys-quit");
    // The dump after Ctrl+Q is a trap: it gets written only if the script is still running by
    // then. Enter follows the digit with no arrows, so the piece drops at its starting aim.
    const RunResult r = runHeadless(std::string("pref Gamestatus int 1\n") + kInGame + "key 2\nwait 0.3\nkey Enter\nwait 1\nkey Ctrl+Q\nframes 5\ndump " + dir + "/late.json\n",
                                    dir, "--seed 3");
    // A clean exit code tells a requested quit from a crash, which would also leave no late dump.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(readAll(dir + "/late.json").empty()) << "the run went on after Ctrl+Q";
    // Quitting saves: the piece placed before Ctrl+Q is on the board the next Play restores.
    const std::string next = dir + "/next.json";
    // Uses the same folder again and sets no preference, so this run depends on what the first one
    // stored.
    const RunResult again =
        runHeadless(std::string("wait 3.2\nclick /HomeCanvas/Home/Play\nwait 1\ndump ") + next + "\n", dir, "--seed 3");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const Json restored = Json::parse(readAll(next), nullptr, false);
    ASSERT_FALSE(restored.is_discarded());
    // A new game starts with an empty board, so a filled cell can only have come from the save.
    EXPECT_GT(filled(restored), 0);
}

}  // namespace
