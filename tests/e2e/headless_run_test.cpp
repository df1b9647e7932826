/*
 * Checks that the shipped scene builds and that the headless driver can be relied on by the other
 * script tests. The first test loads the scene inside the test process; the rest start the game
 * with a script in a new folder, then judge it by exit code, printed output and dumped state. A
 * script that runs through exits with 0, and one that is refused exits with 2 and a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/register_components.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "tests/support/run_game.h"

using namespace testing_support;

// Components are registered before the build because this test does not go through the game's own
// start-up.
TEST(ShippedScene, LoadsWithoutErrors) {
    registerComponents();
    plat::SceneDesc scene;
    std::vector<std::string> errors;
    ASSERT_TRUE(plat::SceneLoader::parseFile(std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/scene/scene.json", scene, errors))
        << (errors.empty() ? "" : errors.front());
    // Parsing had to succeed to get here, while build problems are gathered in errors and reported
    // one by one, so a single run lists them together.
    plat::World world;
    plat::SceneLoader::build(world, scene, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    // An empty error list alone would also fit a scene that lost its objects, so one well-known
    // button is looked up.
    EXPECT_NE(world.FindPath("/HomeCanvas/Home/Play"), nullptr);
}

TEST(HeadlessRun, ScriptDrivesTheGameAndDumpsState) {
    const std::string dir = freshDir("dump");
    RunResult r = runHeadless("pref Music int 1\nwait 0.5\ndump " + dir + "/a.json\nframes 3\ndump " + dir + "/b.json\n", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto a = nlohmann::json::parse(readAll(dir + "/a.json"));
    auto b = nlohmann::json::parse(readAll(dir + "/b.json"));
    // The first frame is at time 0; half a second is 50 frames of 1/100 s.
    EXPECT_EQ(a["frame"], 50);
    EXPECT_EQ(b["frame"].get<int>() - a["frame"].get<int>(), 3);
    // Three frames of 1/100 s make 0.03 s; the tolerance absorbs floating-point rounding.
    EXPECT_NEAR(b["time"].get<double>() - a["time"].get<double>(), 0.03, 1e-9);
    EXPECT_EQ(a["prefs"]["Music"], 1);
}

TEST(HeadlessRun, ScriptErrorsExitNonZeroWithTheLine) {
    // The message is matched as a part of the output. The unknown verb sits on the second line,
    // hence script.txt:2.
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"wait 0.1\nfly 1 2\n", "script.txt:2: unknown verb fly"},
        {"click /No/Such/Button\n", "no object at /No/Such/Button"},
        {"wait soon\n", "wait: expected seconds"},
        {"wait 0.1\npref X int 1\n", "only before the first other verb"},
    };
    for (const Case& c : cases) {
        const std::string dir = freshDir("err");
        RunResult r = runHeadless(c.script, dir);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// click goes through the hit test a finger does: covered buttons are refused, naming the cover.
TEST(HeadlessRun, ClickReachesOnlyWhatAPlayerCouldTap) {
    // The second PauseButton click is the seventh script line, and by then the pause popup lies
    // over the button. The expected cover ends in a slash because a child of the popup takes the
    // tap.
    constexpr const char* kPauseTwice =
        "pref Gamestatus int 1\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 2\n"
        "click /GameCanvas/GamePlay/PauseButton\nframes 2\nclick /GameCanvas/GamePlay/PauseButton\n";
    struct Case { const char* script; const char* refusal; };
    const Case refused[] = {
        {"click /HomeCanvas/Home/Play\n", "script.txt:1: click: nothing is on screen before the first frame"},
        {"frames 2\nclick /HomeCanvas/Home/Play\n", "script.txt:2: click: /HomeCanvas/Home/Play is covered by /SplashCanvas/Splash"},
        {kPauseTwice, "script.txt:7: click: /GameCanvas/GamePlay/PauseButton is covered by /PopupCanvas/Pause/"},
    };
    for (const Case& c : refused) {
        const std::string dir = freshDir("click");
        const RunResult r = runHeadless(c.script, dir);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.output.find(c.refusal), std::string::npos) << r.output;
    }

    // Once the splash has gone, the same click starts a game.
    const std::string dir = freshDir("click");
    // Gamestatus is not set, so the tutorial appears as well, but the two panels checked below do
    // not depend on it.
    const RunResult r = runHeadless("frames 2\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 2\ndump " + dir + "/a.json\n", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto panels = nlohmann::json::parse(readAll(dir + "/a.json"))["panels"];
    EXPECT_EQ(panels["/GameCanvas/GamePlay"], true);
    EXPECT_EQ(panels["/HomeCanvas/Home"], false);
}

TEST(HeadlessRun, ACorruptPreferenceFileIsMovedAsideAndTheGameStarts) {
    const std::string dir = freshDir("corrupt");
    std::filesystem::create_directories(dir + "/data");
    {
        std::ofstream out(dir + "/data/prefs.sqlite", std::ios::binary);
        out << "this is not a database, it is a hand-edited mess";
    }
    RunResult r = runHeadless("pref Stars int 3\nframes 2\ndump " + dir + "/a.json\n", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    bool movedAside = false;
    for (const auto& e : std::filesystem::directory_iterator(dir + "/data"))
        movedAside |= e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside);
    // The script's preference still takes hold, so the game has a working store after the bad file
    // was set aside.
    EXPECT_EQ(nlohmann::json::parse(readAll(dir + "/a.json"))["prefs"]["Stars"], 3);
}
