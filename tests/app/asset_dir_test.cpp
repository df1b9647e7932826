// Finding the game's files: the folder given wins (and is not second-guessed), then the installed
// folder beside the binary, then the source tree; a folder without the scene never counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/asset_dir.h"
#include "tests/support/run_game.h"

namespace fs = std::filesystem;

namespace {

struct Tree {
    fs::path root = testing_support::freshDir("assets");
    Tree() {
        fs::create_directories(root / "prefix/bin");
        game(root / "prefix/share/plenquor");
        game(root / "source/assets");
        fs::create_directories(root / "empty/scene");  // a folder of the right name but no scene
    }
    static void game(const fs::path& dir) {
        fs::create_directories(dir / "scene");
        std::ofstream(dir / "scene/scene.json") << "{}";
    }
    std::string at(const char* rel) const { return (root / rel).string(); }
};

TEST(AssetDir, EachPlaceIsTriedInTurn) {
    Tree t;
    const std::string exe = t.at("prefix/bin/plenquor");
    std::string error;

    EXPECT_EQ(findAssetDir({"", exe, "../share/plenquor", t.at("source/assets")}, error), t.at("prefix/share/plenquor"));
    EXPECT_EQ(findAssetDir({t.at("source/assets"), exe, "../share/plenquor", ""}, error), t.at("source/assets"));
    // A moved or developer binary with nothing installed beside it falls back to the source tree.
    EXPECT_EQ(findAssetDir({"", t.at("elsewhere/bin/plenquor"), "../share/plenquor", t.at("source/assets")}, error),
              t.at("source/assets"));
    EXPECT_EQ(findAssetDir({"", t.at("elsewhere/bin/plenquor"), "../share/plenquor", t.at("empty")}, error), "");
    EXPECT_NE(error.find(t.at("elsewhere/share/plenquor")), std::string::npos) << error;
    EXPECT_NE(error.find(t.at("empty")), std::string::npos) << error;
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
}

TEST(AssetDir, AGivenFolderWithoutTheSceneIsAnErrorNotASilentFallback) {
    Tree t;
    std::string error;
    EXPECT_EQ(findAssetDir({t.at("empty"), t.at("prefix/bin/plenquor"), "../share/plenquor", t.at("source/assets")}, error),
              "");
    EXPECT_NE(error.find(t.at("empty")), std::string::npos) << error;
    EXPECT_EQ(error.find("share/plenquor"), std::string::npos) << "only the given folder is tried: " << error;
}

}  // namespace
