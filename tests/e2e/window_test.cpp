// The real binary in a real window: an X server of the test's own (Xvfb), input through xdotool,
// pictures through ImageMagick.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <cstdlib>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

pid_t spawn(const std::string& cmd) {
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

struct XServer {
    std::string display;
    pid_t pid = -1;
    bool start() {
        for (int n = 140 + (getpid() % 50); n < 240; ++n) {
            display = ":" + std::to_string(n);
            if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) == 0) continue;
            pid = spawn("Xvfb " + display + " -screen 0 600x1000x24 -nolisten tcp >/dev/null 2>&1");
            for (int i = 0; i < 100; ++i) {
                if (std::system(("DISPLAY=" + display + " xdpyinfo >/dev/null 2>&1 || DISPLAY=" + display +
                                 " xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0)
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            stop(pid);
        }
        return false;
    }
    ~XServer() { stop(pid); }
};

// Mean brightness of a region of a screenshot, 0..1.
double brightness(const std::string& png, const std::string& geometry) {
    std::string cmd = "convert '" + png + "' -crop " + geometry + " -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[64] = {0};
    std::size_t n = p ? std::fread(buf, 1, sizeof buf - 1, p) : 0;
    if (p) pclose(p);
    return n ? std::atof(buf) : -1;
}

}  // namespace

TEST(Window, OpensDrawsTheHomeScreenAndReactsToTheMouse) {
    if (!have("Xvfb") || !have("xdotool") || !have("convert")) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing";
    XServer x;
    ASSERT_TRUE(x.start()) << "no Xvfb display could be started";
    const std::string dir = freshDir("window");
    const std::string env = "env DISPLAY=" + x.display + " SDL_AUDIODRIVER=dummy ";
    pid_t game = spawn(env + PLENQUOR_BINARY + " --data-dir '" + dir + "/data' >'" + dir + "/out.txt' 2>&1");
    std::string window;
    for (int i = 0; i < 100 && window.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        FILE* p = popen((env + "xdotool search --name Plenquor 2>/dev/null | head -1").c_str(), "r");
        char buf[64] = {0};
        if (p && std::fgets(buf, sizeof buf, p)) window = buf;
        if (p) pclose(p);
        while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
    }
    ASSERT_FALSE(window.empty()) << readAll(dir + "/out.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));  // past the splash
    const std::string shot = dir + "/home.png";
    ASSERT_EQ(std::system((env + "import -window root '" + shot + "'").c_str()), 0);
    // The window is not blank: something lighter than the background is drawn in its middle.
    double mid = brightness(shot, "300x300+100+300");
    EXPECT_GT(mid, 0.02) << shot;
    // A click anywhere must not crash the game.
    std::system((env + "xdotool mousemove --window " + window + " 225 450 click 1").c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "the game exited: " << readAll(dir + "/out.txt");
    stop(game);
}

namespace {

// Runs an xdotool command line on the test's display.
void xdo(const std::string& env, const std::string& args) {
    std::system((env + "xdotool " + args + " >/dev/null 2>&1").c_str());
}

std::string findWindow(const std::string& env) {
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        FILE* p = popen((env + "xdotool search --name Plenquor 2>/dev/null | head -1").c_str(), "r");
        char buf[64] = {0};
        std::string w;
        if (p && std::fgets(buf, sizeof buf, p)) w = buf;
        if (p) pclose(p);
        while (!w.empty() && (w.back() == '\n' || w.back() == ' ')) w.pop_back();
        if (!w.empty()) return w;
    }
    return {};
}

// Taps Play as a player does when the first tap lands while the splash still covers the screen:
// again, until the game answers. A slow start (a sanitizer build on a busy machine) can outlast
// any fixed wait. Starting a game tries the saved game first and says so in the log, which is
// how the test sees that the tap was taken.
bool tapPlayUntilAGameStarts(const std::string& env, const std::string& log, const std::string& at) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (readAll(log).find("board1111.txt") != std::string::npos) return true;
        xdo(env, "mousemove " + at + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    return readAll(log).find("board1111.txt") != std::string::npos;
}

}  // namespace

// The game both mouse tests play: a board file whose bottom row lacks only its right-end cell,
// the tutorial skipped, a real window at 450 x 900, Play, three single cells by the R key, and
// one of them dragged into the gap. Returns with the mouse just released.
struct GapRowGame {
    XServer x;
    std::string dir, env, window;
    pid_t game = -1;

    void playUntilTheDrop(const char* name) {
        ASSERT_TRUE(x.start()) << "no Xvfb display could be started";
        dir = freshDir(name);
        std::filesystem::create_directories(dir + "/data");
        {
            std::ofstream board(dir + "/data/board.txt", std::ios::binary);
            for (int line = 0; line < 8; ++line) board << "0 0 0 0 0 0 0 0 0\n";
            board << "3 5 3 5 3 5 3 5 0\n";  // the bottom row, with the gap at its right end
            std::ofstream(dir + "/data/block.txt", std::ios::binary) << "0 0 0";
        }
        // Skip the tutorial and keep the board file as written.
        RunResult prefs = runHeadless("pref Gamestatus int 1\npref FirstTime int 1\nframes 1\n", dir);
        ASSERT_EQ(prefs.exitCode, 0) << prefs.output;

        env = "env DISPLAY=" + x.display + " SDL_AUDIODRIVER=dummy ";
        game = spawn(env + PLENQUOR_BINARY + " --test-keys --size 450x900 --data-dir '" + dir + "/data' >'" + dir + "/out.txt' 2>&1");
        window = findWindow(env);
        ASSERT_FALSE(window.empty()) << readAll(dir + "/out.txt");
        xdo(env, "windowmove " + window + " 0 0");
        std::this_thread::sleep_for(std::chrono::milliseconds(4000));  // past the splash
        // A 450 x 900 window with the banner docked at the bottom (54 dp of the full-width adaptive
        // size, 68 px at 1.25 px a dp) shows 46.875 px per world unit around (225, 416).
        auto px = [](float wx, float wy) {
            return std::to_string(static_cast<int>(225 + wx * 46.875f)) + " " + std::to_string(static_cast<int>(416 - wy * 46.875f));
        };
        ASSERT_TRUE(tapPlayUntilAGameStarts(env, dir + "/out.txt", px(0, -2.2f))) << readAll(dir + "/out.txt");
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        xdo(env, "key r");
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        xdo(env, "mousemove " + px(-3.2f, -6.0f) + " mousedown 1");
        for (int i = 1; i <= 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const float t = static_cast<float>(i) / 10;
            xdo(env, "mousemove " + px(-3.2f + (4.0f + 3.2f) * t, -6.0f + (-3.7f + 6.0f) * t));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xdo(env, "mouseup 1");
    }
};

// A whole move with the mouse: Play, single cells by the R key, one dragged into the only gap of
// the bottom row, which clears and scores. The score is read back from the store afterwards.
TEST(Window, DraggingACellIntoTheLastGapClearsTheRow) {
    if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing";
    GapRowGame g;
    ASSERT_NO_FATAL_FAILURE(g.playUntilTheDrop("window-drag"));
    const std::string& dir = g.dir;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    stop(g.game);

    RunResult after = runHeadless("dump " + dir + "/after.json\n", dir);
    ASSERT_EQ(after.exitCode, 0) << after.output;
    const std::string dump = readAll(dir + "/after.json");
    // One point for the placed cell, nine for the cleared row.
    EXPECT_NE(dump.find("\"currentScore\": 10"), std::string::npos) << dump.substr(0, 2000) << readAll(dir + "/out.txt");
}

// The window manager's close button in the middle of a clear (the row already gone, its points
// not yet counted): the game lets the clear finish, saves, and quits by itself; the next start
// restores the finished move.
TEST(Window, ClosingTheWindowMidClearSavesTheFinishedMove) {
    if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing";
    GapRowGame g;
    ASSERT_NO_FATAL_FAILURE(g.playUntilTheDrop("window-close"));
    const std::string& dir = g.dir;
    const std::string& env = g.env;
    const pid_t game = g.game;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // landed; the row shrinks for 0.5 s
    ASSERT_EQ(std::system((env + "/usr/bin/python3 " PLENQUOR_TEST_DIR "/support/wm_close.py " + g.window).c_str()), 0);
    bool exited = false;
    for (int i = 0; i < 250 && !exited; ++i) {
        exited = waitpid(game, nullptr, WNOHANG) == game;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!exited) stop(game);
    ASSERT_TRUE(exited) << "the close message did not end the game\n" << readAll(dir + "/out.txt");

    RunResult after = runHeadless("wait 3.2\nclick /HomeCanvas/Home/Play\nframes 5\ndump " + dir + "/after.json\n", dir);
    ASSERT_EQ(after.exitCode, 0) << after.output;
    const std::string dump = readAll(dir + "/after.json");
    // One point for the placed cell, nine for the cleared row, and the row gone from the board.
    EXPECT_NE(dump.find("\"currentScore\": 10"), std::string::npos) << dump.substr(0, 2000) << readAll(dir + "/out.txt");
    EXPECT_NE(readAll(dir + "/out.txt").find("quit Data save"), std::string::npos) << readAll(dir + "/out.txt");
    const nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
    ASSERT_TRUE(j.contains("board")) << dump.substr(0, 2000);
    for (std::size_t col = 0; col < 9; ++col) EXPECT_EQ(j["board"][col][0], -1) << "the cleared row came back";
}

// A whole game from the keyboard alone, as xdotool types it into a real window: Tab and Enter
// press Play on a board where nothing fits, Tab and Enter take the revive offer, 1 and the arrows
// carry a single cell into the gap of the bottom row, which clears, the other two cells go into
// the emptied row, the new pieces fit nowhere and the game ends. The board leaves a cell free only
// where no neighbour is free, so only single cells ever fit; with this seed the pieces dealt after
// the revive are no single cells nor short bars. The pictures show the focus and the held piece.
TEST(Window, AWholeGameFromTheKeyboard) {
    if (!have("Xvfb") || !have("xdotool") || !have("import")) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing";
    XServer x;
    ASSERT_TRUE(x.start()) << "no Xvfb display could be started";
    const std::string dir = freshDir("window-keys");
    std::filesystem::create_directories(dir + "/data");
    {
        // Top row first; 0 is a free cell.
        const char* rows[] = {"7 5 3 1 0 6 0 2 9", "4 2 0 7 5 3 1 8 0", "0 8 6 4 2 0 7 5 3",
                              "7 5 3 0 8 6 4 0 9", "4 0 9 7 5 0 1 8 0", "1 8 6 0 2 9 7 5 3",
                              "0 5 3 1 8 6 4 0 9", "4 2 0 7 5 0 1 8 6", "1 8 6 4 2 9 7 5 0"};
        std::ofstream board(dir + "/data/board.txt", std::ios::binary);
        for (const char* r : rows) board << r << "\n";
        std::ofstream(dir + "/data/block.txt", std::ios::binary) << "0 0 0";
    }
    RunResult prefs = runHeadless("pref Gamestatus int 1\npref FirstTime int 1\nframes 1\n", dir);
    ASSERT_EQ(prefs.exitCode, 0) << prefs.output;

    const std::string env = "env DISPLAY=" + x.display + " SDL_AUDIODRIVER=dummy ";
    pid_t game = spawn(env + PLENQUOR_BINARY + " --seed 4 --size 450x900 --data-dir '" + dir + "/data' >'" + dir +
                       "/out.txt' 2>&1");
    const std::string window = findWindow(env);
    ASSERT_FALSE(window.empty()) << readAll(dir + "/out.txt");
    xdo(env, "windowmove " + window + " 0 0");
    auto wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    auto shot = [&](const char* name) {
        std::system((env + "import -window root -crop 450x900+0+0 '" + dir + "/" + name + ".png'").c_str());
        std::cout << "picture: " << dir << "/" << name << ".png\n";
    };
    wait(4000);  // past the splash
    xdo(env, "key Tab");
    wait(400);
    shot("focus-play");
    xdo(env, "key Return");
    wait(4500);  // the no-moves message, then the revive offer
    xdo(env, "key Tab");
    wait(400);
    shot("focus-revive");
    xdo(env, "key Return");
    wait(7000);  // the rewarded video plays and rewards
    xdo(env, "key 1");
    wait(400);
    xdo(env, "key --delay 60 Right Right Right Right Down Down Down Down");
    wait(500);
    shot("held");
    xdo(env, "key Return");
    wait(1500);
    xdo(env, "key 2");
    wait(400);
    xdo(env, "key --delay 60 Left Left Left Left Left Left");
    wait(300);
    xdo(env, "key Return");
    wait(1000);
    xdo(env, "key 3");
    wait(400);
    xdo(env, "key --delay 60 Right Right Right");
    wait(300);
    xdo(env, "key Return");
    wait(6500);  // the message again, then the game-over screen
    shot("game-over");
    xdo(env, "key ctrl+q");
    wait(1000);
    EXPECT_NE(waitpid(game, nullptr, WNOHANG), 0) << "Ctrl+Q did not end the game";
    stop(game);

    RunResult after = runHeadless("dump " + dir + "/after.json\n", dir);
    ASSERT_EQ(after.exitCode, 0) << after.output;
    const std::string dump = readAll(dir + "/after.json");
    // Three single cells and the nine of the cleared row, kept as the best score when it ended.
    EXPECT_NE(dump.find("\"HighestScore\": 12"), std::string::npos) << dump.substr(0, 3000) << readAll(dir + "/out.txt");
}
