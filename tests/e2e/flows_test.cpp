// Whole-game flows through the screens, played by scripts on the real binary: the cold-start
// splash, the first game's tutorial and its touch lock, leaving a game through Home or Restart
// and coming back with Play, and Play after a run that ended on the revive offer or on a board
// with no moves left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

// Drops the middle queue piece onto the middle of the board; on an empty board every shape fits.
constexpr const char* kPlaceMiddlePiece =
    "press 0 -6\nwait 0.2\nmove 0 -3\nwait 0.2\nmove 0 0\nwait 0.3\nrelease\nwait 1\n";
// Goes after any pref lines, because the driver refuses pref once another verb has run. At 1/100 s
// a frame this is 320 frames, enough for the splash to stop covering the Play button.
constexpr const char* kPastSplash = "wait 3.2\n";

// One data folder and the outcome of the latest run in it. Calling run twice on the same Flow acts
// as closing and reopening the app: the second process finds the preferences and saved board the
// first one left. A test that needs a saved board writes it before run.
struct Flow {
    std::string dir;
    RunResult result;

    explicit Flow(const std::string& name) : dir(freshDir(name)) {}
    // Runs the script; "dump NAME" lines may name a bare dump, written next to the data folder.
    void run(const std::string& script, const std::string& extra = "--seed 11") {
        // Rewrites the script line by line so tests can use short dump names: "dump home" becomes
        // "dump DIR/home.json". Other lines pass through unchanged.
        std::string text;
        std::size_t from = 0;
        while (from < script.size()) {
            std::size_t to = script.find('\n', from);
            // On a last line with no newline, to is npos and the length is larger than what
            // remains, so substr takes the rest of the script.
            std::string line = script.substr(from, to - from);
            if (line.rfind("dump ", 0) == 0) line = "dump " + dir + "/" + line.substr(5) + ".json";
            text += line + "\n";
            // The npos case has to be caught here: npos + 1 wraps to 0 and the loop would start
            // the script again without end.
            from = to == std::string::npos ? script.size() : to + 1;
        }
        result = runHeadless(text, dir, extra);
        // A fatal assertion leaves run but not the test that called it, so the test goes on and
        // its dump checks may fail as well. The first failure, with the game's output, is the one
        // to read.
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    Json dump(const std::string& name) const {
        // With exceptions turned off, text that is not JSON gives a discarded value, which is
        // reported under the dump's name instead of ending the test with a parse exception.
        Json j = Json::parse(readAll(dir + "/" + name + ".json"), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no dump " << name;
        return j;
    }
    // A snapshot of the board as the saved-game file holds it: 81 values, column by column.
    void writeSavedGame(const std::vector<int>& listdata) const {
        // The game has not run in this folder yet, and opening an ofstream does not create missing
        // directories.
        std::filesystem::create_directories(dir + "/data");
        Json j = {{"listdata", listdata}, {"blockTypeData", Json::array({1, 2})}};
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a later run starts the game.
        std::ofstream(dir + "/data/board1111.txt", std::ios::binary) << j.dump();
    }
};

// A path that is absent from the dump counts as not shown, so a false result does not prove that
// the panel exists.
bool panel(const Json& d, const char* path) { return d["panels"].value(path, false); }

// Dumps mark an empty cell with -1, unlike the saved-game file, where 0 is empty.
int filledCells(const Json& d) {
    int n = 0;
    for (const auto& column : d["board"])
        for (const auto& v : column) n += v.get<int>() != -1;
    return n;
}

// The board in the snapshot's order (x-major), with -1 for an empty cell.
std::vector<int> boardValues(const Json& d) {
    // Comparing these lists checks the place and colour of the blocks, which filledCells alone
    // would miss.
    std::vector<int> out;
    for (const auto& column : d["board"])
        for (const auto& v : column) out.push_back(v.get<int>());
    return out;
}

// Builds a board for writeSavedGame with 0 as the empty value. The table has five entries, so a
// larger request still fills five cells.
std::vector<int> savedBoard(int filled) {
    std::vector<int> cells(81, 0);
    // A few cells of different colours along the left column and the bottom row.
    const int colourAt[][3] = {{0, 0, 3}, {0, 1, 7}, {1, 0, 5}, {2, 0, 9}, {0, 2, 1}};
    // The index is x * 9 + y, column by column: the entry {2, 0, 9} puts colour 9 in cells[18].
    for (int i = 0; i < filled && i < 5; ++i) cells[colourAt[i][0] * 9 + colourAt[i][1]] = colourAt[i][2];
    return cells;
}

}  // namespace

// Presses the same spot three times: just after Play, about 8.2 seconds in while the tutorial is
// still up, and after it has gone, some 14.4 seconds in. Changing the tutorial's length means
// moving these waits.
TEST(ShellFlows, FirstPlayShowsTheTutorialAndTheBoardIgnoresTouchesUntilItEnds) {
    Flow f("tutorial");
    f.run(std::string("frames 2\ndump splash\n") + kPastSplash + "dump home\n" +
          "click /HomeCanvas/Home/Play\nframes 2\ndump a\n"
          "press 0 -6\nwait 0.2\ndump pressedEarly\nrelease\n"
          "wait 8\npress 0 -6\nwait 0.2\ndump pressedLate\nrelease\n"
          "wait 6\ndump after\npress 0 -6\nwait 0.2\ndump pressedAfter\nrelease\n");

    EXPECT_TRUE(panel(f.dump("splash"), "/SplashCanvas/Splash"));
    const Json home = f.dump("home");
    EXPECT_FALSE(panel(home, "/SplashCanvas/Splash"));
    EXPECT_TRUE(panel(home, "/HomeCanvas/Home"));
    EXPECT_EQ(home["prefs"].value("Gamestatus", 0), 0);

    const Json a = f.dump("a");
    EXPECT_TRUE(panel(a, "/TutorialCanvas"));
    EXPECT_TRUE(panel(a, "/GameCanvas/GamePlay"));
    EXPECT_FALSE(panel(a, "/HomeCanvas/Home"));
    EXPECT_FALSE(a["shell"]["playAreaTouch"].get<bool>());
    // Already 1 while the tutorial is showing, so the mark is not left until it ends. Other tests
    // preset this same value to get a normal game.
    EXPECT_EQ(a["prefs"]["Gamestatus"], 1);
    EXPECT_EQ(a["prefs"]["FirstTime"], "Second");
    EXPECT_EQ(a["prefs"]["currentScore"], 0);
    EXPECT_EQ(filledCells(a), 0);
    EXPECT_EQ(a["queue"].size(), 3u);

    for (const char* name : {"pressedEarly", "pressedLate"}) {
        const Json d = f.dump(name);
        EXPECT_TRUE(panel(d, "/TutorialCanvas")) << name;
        EXPECT_TRUE(d["selection"].is_null()) << name;
    }
    const Json after = f.dump("after");
    EXPECT_FALSE(panel(after, "/TutorialCanvas"));
    EXPECT_TRUE(after["shell"]["playAreaTouch"].get<bool>());
    // The same press now picks up a block, which shows that the null selections above came from
    // the touch lock and not from a press that missed the piece.
    EXPECT_EQ(f.dump("pressedAfter")["selection"]["kind"], "block");

    // The next start goes straight to a normal game.
    f.run(std::string(kPastSplash) + "click /HomeCanvas/Home/Play\nframes 2\ndump second\n");
    const Json second = f.dump("second");
    EXPECT_FALSE(panel(second, "/TutorialCanvas"));
    EXPECT_TRUE(second["shell"]["playAreaTouch"].get<bool>());
}

TEST(ShellFlows, AppClosedDuringTheTutorialStartsANormalGameNextTime) {
    Flow f("tutorial-quit");
    // The script ends about two seconds after Play, well inside the tutorial, and the process
    // exiting stands for the player closing the app.
    f.run(std::string(kPastSplash) + "click /HomeCanvas/Home/Play\nwait 2\ndump during\n");
    EXPECT_TRUE(panel(f.dump("during"), "/TutorialCanvas"));
    f.run(std::string(kPastSplash) + "click /HomeCanvas/Home/Play\nframes 2\ndump next\npress 0 -6\nwait 0.2\ndump pressed\n");
    const Json next = f.dump("next");
    EXPECT_FALSE(panel(next, "/TutorialCanvas"));
    EXPECT_TRUE(next["shell"]["playAreaTouch"].get<bool>());
    EXPECT_EQ(f.dump("pressed")["selection"]["kind"], "block");
}

TEST(ShellFlows, HomeThenPlayContinuesTheSameBoardWithANewQueueAndTheStoredScore) {
    Flow f("home");
    f.run(std::string("pref Gamestatus int 1\n") + kPastSplash + "click /HomeCanvas/Home/Play\nframes 2\n" +
          kPlaceMiddlePiece + "dump played\n" +
          "click /GameCanvas/GamePlay/PauseButton\nframes 2\ndump paused\n"
          "click /PopupCanvas/Pause/PauseButton\nframes 2\ndump unpaused\n"
          "click /GameCanvas/GamePlay/PauseButton\nframes 2\n"
          "click /PopupCanvas/Pause/Card/HomeButton\nframes 3\ndump home\n"
          "click /HomeCanvas/Home/Play\nframes 3\ndump back\n");

    const Json played = f.dump("played");
    // Without a filled cell the later board comparison would pass on two empty boards and prove
    // nothing.
    ASSERT_GT(filledCells(played), 0) << "the scripted drop placed nothing";
    // Three pieces were dealt and one was placed. The count of 3 after coming back therefore shows
    // a new deal, not the old queue kept.
    ASSERT_EQ(played["queue"].size(), 2u);
    const int score = played["prefs"]["currentScore"].get<int>();
    EXPECT_GT(score, 0);

    // Pause twice is back in the game.
    EXPECT_TRUE(panel(f.dump("paused"), "/PopupCanvas/Pause"));
    EXPECT_FALSE(panel(f.dump("unpaused"), "/PopupCanvas/Pause"));

    const Json home = f.dump("home");
    EXPECT_TRUE(panel(home, "/HomeCanvas/Home"));
    EXPECT_FALSE(panel(home, "/GameCanvas/GamePlay"));
    EXPECT_FALSE(panel(home, "/SplashCanvas/Splash"));  // a reload is no cold start

    const Json back = f.dump("back");
    EXPECT_EQ(boardValues(back), boardValues(played));
    EXPECT_EQ(back["queue"].size(), 3u);
    EXPECT_EQ(back["prefs"]["currentScore"], score);
    // The label is checked beside the preference because a right stored score could still be drawn
    // wrongly.
    EXPECT_EQ(back["shell"].value("scoreLabel", std::string()), std::to_string(score));
}

TEST(ShellFlows, RestartThenPlayStartsAnEmptyBoardAtScoreZero) {
    Flow f("restart");
    f.run(std::string("pref Gamestatus int 1\n") + kPastSplash + "click /HomeCanvas/Home/Play\nframes 2\n" +
          kPlaceMiddlePiece + "dump played\n" +
          "click /GameCanvas/GamePlay/PauseButton\nframes 2\n"
          "click /PopupCanvas/Pause/Card/RestartButton\nframes 3\ndump home\n"
          "click /HomeCanvas/Home/Play\nframes 3\ndump back\n");
    // The board must have held something first, or finding it empty after Restart would say
    // nothing.
    ASSERT_GT(filledCells(f.dump("played")), 0);
    const Json home = f.dump("home");
    EXPECT_TRUE(panel(home, "/HomeCanvas/Home"));
    EXPECT_FALSE(panel(home, "/SplashCanvas/Splash"));
    const Json back = f.dump("back");
    EXPECT_EQ(filledCells(back), 0);
    EXPECT_EQ(back["prefs"]["currentScore"], 0);
    EXPECT_EQ(back["queue"].size(), 3u);
}

TEST(ShellFlows, PlayAfterARunLeftOnTheReviveOfferStartsOverAtZero) {
    // With revivepanel at 0 the saved five cells and the score of 55 come back. With 1 the run had
    // ended on the offer, so the same file is passed over and play starts empty at 0.
    struct Case { int revive; bool restored; int score; };
    for (const Case c : {Case{0, true, 55}, Case{1, false, 0}}) {
        SCOPED_TRACE("revivepanel " + std::to_string(c.revive));
        Flow f("revive" + std::to_string(c.revive));
        f.writeSavedGame(savedBoard(5));
        f.run("pref Gamestatus int 1\npref currentScore int 55\npref revivepanel int " + std::to_string(c.revive) + "\n" +
              kPastSplash + "click /HomeCanvas/Home/Play\nframes 3\ndump back\n");
        const Json back = f.dump("back");
        EXPECT_EQ(filledCells(back), c.restored ? 5 : 0);
        if (c.restored) {
            // savedBoard puts colour 7 at x 0, y 1, so this catches a restore that swaps the axes.
            EXPECT_EQ(back["board"][0][1], 7);
        }
        EXPECT_EQ(back["prefs"]["currentScore"], c.score);
        // Play clears the mark, so the start after this one is not treated as an ended run again.
        EXPECT_EQ(back["prefs"]["revivepanel"], 0);
        EXPECT_EQ(back["shell"].value("scoreLabel", std::string()), std::to_string(c.score));
    }
}

TEST(ShellFlows, ASavedBoardWithNoRoomLeftEndsTheGameWhenPlayRestoresIt) {
    std::vector<int> full(81);
    // Colours run 1 to 9 and repeat, so no cell gets 0, which would read as empty.
    for (int i = 0; i < 81; ++i) full[static_cast<std::size_t>(i)] = 1 + i % 9;
    // Both cases start with score 40 and best 10. The full board ends the game, which raises the
    // best to 40; the roomy one plays on, so it stays 10.
    struct Case { const char* name; std::vector<int> board; int best; };
    for (const Case& c : {Case{"full", full, 40}, Case{"roomy", savedBoard(5), 10}}) {
        SCOPED_TRACE(c.name);
        Flow f(std::string("endtest-") + c.name);
        f.writeSavedGame(c.board);
        f.run("pref Gamestatus int 1\npref currentScore int 40\npref HighestScore int 10\n" + std::string(kPastSplash) +
              "click /HomeCanvas/Home/Play\nframes 3\ndump back\n");
        const Json back = f.dump("back");
        // The end of a game settles the best score.
        EXPECT_EQ(back["prefs"]["HighestScore"], c.best);
    }
}

TEST(ShellFlows, SettingsOpensTheMakersPagesAndRateOpensTheStorePage) {
    Flow f("links");
    f.run(std::string(kPastSplash) + "dump home\nclick /HomeCanvas/Home/SettingsButton\nframes 2\ndump open\n"
          "click /PopupCanvas/Settings/Card/WebsiteButton\nclick /PopupCanvas/Settings/Card/PrivacyButton\n"
          "click /PopupCanvas/Settings/Card/CloseButton\nframes 2\ndump closed\n"
          "click /HomeCanvas/Home/RateButton\nframes 2\ndump rated\n");
    EXPECT_TRUE(panel(f.dump("open"), "/PopupCanvas/Settings"));
    const Json closed = f.dump("closed");
    EXPECT_FALSE(panel(closed, "/PopupCanvas/Settings"));
    // A dump carries the log lines since the previous dump, so this one covers the clicks made
    // after "open", including both page buttons.
    const std::string log = closed["log"].dump();
    // The settings are read once, by whatever needs them first (at start, the remote defaults).
    const std::string sinceStart = f.dump("home")["log"].dump() + f.dump("open")["log"].dump() + log;
    EXPECT_NE(sinceStart.find("settings: read "), std::string::npos) << sinceStart;
    // The log is searched as JSON text, so the closing quote pins the match to the bare address;
    // without it the privacy page would match too.
    EXPECT_NE(log.find("OpenURL: https://plenquor.example/\""), std::string::npos) << log;
    EXPECT_NE(log.find("OpenURL: https://plenquor.example/privacy-policy"), std::string::npos) << log;
    const Json rated = f.dump("rated");
    EXPECT_EQ(rated["prefs"]["isratedone"], 1);
    EXPECT_NE(rated["log"].dump().find("OpenURL: https://play.google.com/store/apps/details?id=com.plenquor.game"),
              std::string::npos);
}
