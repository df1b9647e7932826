#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_renderer.h"
#include "tests/platform/backends/backend_test_files.h"

namespace plat {
namespace {

// The browser has no system fonts: its package carries them, and they must win when present.
TEST(DefaultFont, ThePackagesOwnFontWinsOverTheSystemsAndOnlyThatFile) {
    test::TempDir assets;
    const std::string system = std::string(kSystemFontDir) + "/" + kDefaultRegularFont;
    EXPECT_EQ(defaultFontPath(assets.path(), kDefaultRegularFont), system);
    assets.write("fonts/" + std::string(kDefaultBoldFont), "font bytes");
    EXPECT_EQ(defaultFontPath(assets.path(), kDefaultBoldFont), assets.file("fonts/Quicksand-Bold.ttf"));
    EXPECT_EQ(defaultFontPath(assets.path(), kDefaultRegularFont), system);
    // A folder where a font file should be is not a font.
    assets.write(std::string("fonts/") + kDefaultRegularFont + "/x", "");
    EXPECT_EQ(defaultFontPath(assets.path(), kDefaultRegularFont), system);
}

}  // namespace
}  // namespace plat
