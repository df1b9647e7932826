// The real game with a FIFO where it expects one of its files, played up to a game on the board:
// it must carry on (or, without its scene, stop with a message) and name the file, never hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_game.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Play with a stored game status, so the saved game is read, then take a picture, so the sprites
// are drawn.
constexpr const char* kPlay = "pref Gamestatus int 1\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 20\nshot ";
constexpr const char* kWebsite =
    "wait 3.2\nclick /HomeCanvas/Home/SettingsButton\nwait 1\nclick /PopupCanvas/Settings/Card/WebsiteButton\n"
    "frames 2\n#";

struct GameFile {
    const char* name;
    bool inAssets;         // else in the data folder
    const char* relative;  // inside the asset or data folder
    int exitCode;
    const char* script = kPlay;  // a player's way to the place where the file is read
};
void PrintTo(const GameFile& f, std::ostream* os) {
    *os << f.relative;
}

const GameFile kFiles[] = {
    {"BoardFile", false, "board.txt", 0},
    {"QueueFile", false, "block.txt", 0},
    {"SavedGame", false, "board1111.txt", 0},
    {"PreferenceDatabase", false, "prefs.sqlite", 0},
    {"Settings", true, "settings.json", 0, kWebsite},
    {"Theme", true, "themes/Blue.json", 0},
    {"Sprite", true, "sprites/square.svg", 0},
    {"Sound", true, "sounds/set_block.wav", 0},
    {"SceneInclude", true, "scene/ui_home.json", 1},
};

class SpecialGameFile : public ::testing::TestWithParam<GameFile> {};

TEST_P(SpecialGameFile, TheGameDoesNotWaitOnAFifo) {
    const GameFile& f = GetParam();
    const std::string dir = freshDir(std::string("fifo-") + f.name);
    const std::string assets = dir + "/assets", data = dir + "/data";
    fs::create_directories(data);
    fs::copy(PLENQUOR_SOURCE_ASSET_DIR, assets, fs::copy_options::recursive);
    const std::string path = (f.inAssets ? assets : data) + "/" + f.relative;
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::ofstream(dir + "/script.txt") << f.script << dir << "/shot.png\n";
    const std::string cmd = "timeout 30 " + std::string(PLENQUOR_BINARY) + " --headless --script '" + dir +
                            "/script.txt' --data-dir '" + data + "' --assets '" + assets + "' 2>&1";
    std::string output;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 124) << "the game hung on " << path;
    EXPECT_EQ(WEXITSTATUS(status), f.exitCode) << output;
    EXPECT_NE(output.find(path), std::string::npos) << "the log names the file:\n" << output;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialGameFile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<GameFile>& p) { return std::string(p.param.name); });

}  // namespace
