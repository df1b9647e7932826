/*
 * Checks where the data and cache folders land: under the XDG variables, under HOME when those are
 * unusable, or in a folder chosen by setDataFolder. Both the environment and the chosen folder
 * belong to the whole process, so the fixture saves or resets them around each test. Asking for a
 * folder also creates it, which the tests confirm on disk.
 */
#include "platform/store/data_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "scratch_folder.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Puts the three variables back as they were.
class DataFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // An unset variable is kept apart from one set to an empty string, so TearDown can
            // unset it again.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        setDataFolder("");
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
        setDataFolder("");
    }

    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    // Runs parallel to kNames: entry i holds the earlier value of variable i.
    std::vector<std::optional<std::string>> saved_;
    test::ScratchFolder scratch_;
};

TEST_F(DataFoldersTest, FollowTheXdgVariablesAndCreateTheFolders) {
    ::setenv("XDG_DATA_HOME", scratch_.file("data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", scratch_.file("cache/deeper").c_str(), 1);
    EXPECT_EQ(dataFolder(), scratch_.file("data/plenquor"));
    // Neither cache nor deeper exists beforehand, so missing parents have to be created as well.
    EXPECT_EQ(cacheFolder(), scratch_.file("cache/deeper/plenquor"));
    EXPECT_TRUE(fs::is_directory(scratch_.file("data/plenquor")));
    EXPECT_TRUE(fs::is_directory(scratch_.file("cache/deeper/plenquor")));
    EXPECT_EQ(dataPath(kPrefsFileName), scratch_.file("data/plenquor/prefs.sqlite"));
}

TEST_F(DataFoldersTest, FallBackToHomeWhenTheVariablesAreUnsetOrRelative) {
    ::setenv("HOME", scratch_.path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    // An unset variable and a relative path are treated alike: both fall back to the folder under
    // HOME.
    EXPECT_EQ(dataFolder(), scratch_.file(".local/share/plenquor"));
    EXPECT_EQ(cacheFolder(), scratch_.file(".cache/plenquor"));
    EXPECT_TRUE(fs::is_directory(scratch_.file(".cache/plenquor")));
}

TEST_F(DataFoldersTest, AChosenDataFolderTakesTheCacheAlong) {
    ::setenv("XDG_DATA_HOME", scratch_.file("xdg").c_str(), 1);
    setDataFolder(scratch_.file("run/"));
    // The trailing slash is dropped and no application subfolder is added; the chosen folder also
    // wins over XDG_DATA_HOME, which is still set.
    EXPECT_EQ(dataFolder(), scratch_.file("run"));
    EXPECT_EQ(cacheFolder(), scratch_.file("run/cache"));
    EXPECT_EQ(dataPath("board.txt"), scratch_.file("run/board.txt"));
    EXPECT_TRUE(fs::is_directory(scratch_.file("run/cache")));
    setDataFolder("");
    EXPECT_EQ(dataFolder(), scratch_.file("xdg/plenquor"));
}

TEST_F(DataFoldersTest, AFolderThatCannotBeMadeIsLoggedOnce) {
    // A plain file stands where a parent folder is needed, so the folder cannot be created.
    test::spill(scratch_.file("file"), "x");
    const std::string blocked = scratch_.file("file/data");
    setDataFolder(blocked);
    test::LogCapture capture;
    EXPECT_EQ(dataFolder(), blocked);
    // The path is returned even so, and asking again must not log a second line.
    EXPECT_EQ(dataFolder(), blocked);
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured()[0].text.find(blocked), std::string::npos);
}

}  // namespace
}  // namespace plat
