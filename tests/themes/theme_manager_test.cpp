// Applying and restoring the four themes: what is stored and in which order, which element takes
// which picture and tint, and what a theme name outside the four does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "screens/game_manager.h"
#include "screens/sound_manager.h"
#include "tests/themes/theme_fixture.h"

namespace {

using themetest::hex;
using themetest::ThemeWorld;

// ---- Start-up restore ----

struct Restore {
    const char* stored;  // null: never stored (fresh install)
    const char* applied;  // null: nothing applied
};

class StartUpRestore : public ThemeWorld, public ::testing::WithParamInterface<Restore> {
    void SetUpPrefs() override {
        if (GetParam().stored) plat::Prefs::store().setText("Themes", GetParam().stored);
    }
};

TEST_P(StartUpRestore, StoredNameDecidesTheThemeApplied) {
    const Restore& c = GetParam();
    if (c.applied) {
        EXPECT_EQ(stored("Themes"), c.applied);
        EXPECT_EQ(stored("CurentThemes_2"), c.applied);
        EXPECT_EQ(tm().curentTheme, c.applied);
        EXPECT_EQ(world.FindPath("/GameController")->GetComponent<Game>()->myCurentTheme, c.applied);
        EXPECT_EQ(image("/Ui/Play")->sprite, std::string(c.applied) + "/ui/playButtonImage");
    } else {
        // Nothing applied: the stored text stays, the board theme is still unset and every
        // element keeps what the scene gave it.
        EXPECT_EQ(stored("Themes"), c.stored);
        EXPECT_EQ(stored("CurentThemes_2"), "<absent>");
        EXPECT_EQ(ThemeManager::GetCurentTheme(), "Classic");
        EXPECT_EQ(tm().curentTheme, "");
        EXPECT_EQ(image("/Ui/Play")->sprite, "scene/play");
        EXPECT_EQ(image("/Ui/Play")->color, hex("#102030"));
        EXPECT_EQ(sprite("/World/MainBg")->sprite, "scene/main");
        EXPECT_TRUE(banners.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, StartUpRestore,
                         ::testing::Values(Restore{nullptr, "Blue"}, Restore{"Classic", "Classic"}, Restore{"Dark", "Dark"},
                                           Restore{"Light", "Light"}, Restore{"Blue", "Blue"}, Restore{"classic", nullptr},
                                           Restore{"BLUE", nullptr}, Restore{"", nullptr}),
                         [](const ::testing::TestParamInfo<Restore>& p) {
                             const Restore& r = p.param;
                             const std::string stored = !r.stored ? "NothingStored" : *r.stored ? r.stored : "EmptyText";
                             return r.applied ? stored : stored + "_Refused";
                         });

// ---- Order of the first steps ----

// The banner is the one outside call in the middle of an apply: what it can see shows which steps
// ran before it. The pictures are always set after it.
TEST_F(ThemeWorld, EachApplyStoresAndResetsBeforeTheBannerAndPaintsAfterIt) {
    struct Case {
        void (ThemeManager::*apply)();
        std::vector<std::string> banners;  // seen at each banner
        const char* playSprite;            // after the apply
    };
    // The fresh install applied Blue at start: one banner, the play button still as the scene had it.
    ASSERT_EQ(banners, (std::vector<std::string>{"Blue|Blue|Blue|other|scene/play"}));
    const Case cases[] = {
        {&ThemeManager::DarkThemes, {"Dark|Dark|Dark|default|Blue/ui/playButtonImage"}, "Dark/ui/playButtonImage"},
        {&ThemeManager::ClassicThemes, {}, "Classic/ui/playButtonImage"},
        {&ThemeManager::LightTheme, {"Light|Light|Light|default|Classic/ui/playButtonImage"}, "Light/ui/playButtonImage"},
        // Blue: no reset, so the play button still has Light's default tint when the banner shows.
        {&ThemeManager::Blue_Theme, {"Blue|Blue|Blue|default|Light/ui/playButtonImage"}, "Blue/ui/playButtonImage"},
    };
    for (const Case& c : cases) {
        banners.clear();
        (tm().*c.apply)();
        EXPECT_EQ(banners, c.banners) << c.playSprite;
        EXPECT_EQ(image("/Ui/Play")->sprite, c.playSprite);
    }
}

TEST_F(ThemeWorld, AFailingBannerDoesNotStopTheApply) {
    shell_services::showBanner = [] { throw std::runtime_error("no banner loaded"); };
    tm().DarkThemes();
    EXPECT_EQ(image("/Ui/Play")->sprite, "Dark/ui/playButtonImage");
    EXPECT_EQ(world.FindPath("/GameController")->GetComponent<Game>()->myCurentTheme, "Dark");
}

// ---- Pictures and tints ----

TEST_F(ThemeWorld, ElementsTakeTheirThemesPictureAndTint) {
    struct Row {
        void (ThemeManager::*apply)();
        plat::Color home, left, name, play, halo, score, badge, daily, extra;
        const char* close;
        const char* mainBg;
        const char* cell;  // a sprite named per theme; a theme the rule leaves out keeps the last
    };
    const plat::Color def = tm().defaultcolor, white{1, 1, 1, 1}, clear{0, 0, 0, 0}, black{0, 0, 0, 1};
    const plat::Color red = hex("#a00000"), green = hex("#00a000"), navy = hex("#0000a0"), olive = hex("#a0a000");
    const plat::Color scene = hex("#102030");
    const Row rows[] = {
        {&ThemeManager::ClassicThemes, def, white, red, def, hex("#a000a0"), red, red, red, scene, "Classic/ui/closeButtonImage",
         "Classic/ui/backgroundImage", "Classic/1"},
        {&ThemeManager::DarkThemes, def, clear, green, def, hex("#a000a0"), green, green, green, tm().dark.accentColor,
         "Dark/ui/closeButtonImage", "Dark/ui/backgroundImage", "Classic/1"},
        {&ThemeManager::LightTheme, def, clear, white, def, hex("#a000a0"), navy, navy, white, hex("#123456"),
         "Light/ui/closeButtonImage", "Light/ui/backgroundImage", "Dark/7"},
        // Blue tints the buttons with its text colour, takes Dark's close button and shows its
        // plain background where nothing tints it.
        {&ThemeManager::Blue_Theme, hex("#00a0a0"), clear, olive, olive, black, olive, black, olive, hex("#123456"),
         "Dark/ui/closeButtonImage", "Blue/ui/backgroundPlain", "Dark/7"},
    };
    for (const Row& r : rows) {
        (tm().*r.apply)();
        const std::string& theme = tm().curentTheme;
        SCOPED_TRACE(theme);
        EXPECT_EQ(image("/Ui/Home")->sprite, theme + "/ui/backgroundImage");
        EXPECT_EQ(image("/Ui/Home")->color, r.home);
        EXPECT_EQ(image("/Ui/Left")->color, r.left);
        EXPECT_EQ(image("/Ui/Name")->color, r.name);
        EXPECT_EQ(image("/Ui/Play")->color, r.play);
        EXPECT_EQ(image("/Ui/Close")->sprite, r.close);
        EXPECT_EQ(image("/Ui/Resume")->sprite, theme + "/ui/resumeButtonImage");
        EXPECT_EQ(image("/Ui/Resume")->color, scene);  // never tinted
        EXPECT_EQ(image("/Ui/Card")->sprite, theme + "/ui/boardBackgroundImage");
        EXPECT_EQ(image("/Ui/Extra")->sprite, theme + "/ui/starImage");
        EXPECT_EQ(image("/Ui/Extra")->color, r.extra);
        EXPECT_EQ(image("/Ui/Cell")->sprite, r.cell);
        EXPECT_EQ(sprite("/World/Halo")->color, r.halo);
        EXPECT_EQ(sprite("/World/Indicator")->sprite, theme + "/ui/rotateBlockImage");
        EXPECT_EQ(sprite("/World/Back")->sprite, theme + "/ui/backgroundImage");
        EXPECT_EQ(sprite("/World/Back")->color, theme == "Blue" ? hex("#00a0a0") : def);
        EXPECT_EQ(sprite("/World/MainBg")->sprite, r.mainBg);
        EXPECT_EQ(text("/Ui/Score")->color, r.score);
        EXPECT_EQ(text("/Ui/Badge")->color, r.badge);
        EXPECT_EQ(text("/Ui/Daily")->color, r.daily);
    }
}

TEST_F(ThemeWorld, TheRotateButtonKeepsBluesTintInTheOtherThemes) {
    const plat::Color olive = hex("#a0a000");
    tm().ClassicThemes();
    EXPECT_EQ(image("/Ui/Rotate")->color, olive);  // from the Blue applied at start; Classic never tints it
    image("/Ui/Play")->color = hex("#ff0000");
    tm().Blue_Theme();
    EXPECT_EQ(image("/Ui/Play")->color, olive);  // Blue's text colour, not the reset's default
    tm().ClassicThemes();
    EXPECT_EQ(image("/Ui/Play")->color, tm().defaultcolor);
    EXPECT_EQ(image("/Ui/Rotate")->color, olive);
    EXPECT_EQ(image("/Ui/Rotate")->sprite, "Classic/ui/rotateButtonImage");
    tm().DarkThemes();
    EXPECT_EQ(image("/Ui/Rotate")->color, olive);
}

TEST_F(ThemeWorld, SoundSwitchesShowTheThemesFacesInTheirStoredState) {
    plat::Prefs::store().setInt("Music", 1);  // off
    plat::Prefs::store().setInt("Vibrate", 2);  // any non-zero value is off
    tm().DarkThemes();
    EXPECT_EQ(image("/Ui/Sound")->sprite, "Dark/ui/soundOnImage");
    EXPECT_EQ(image("/Ui/Music")->sprite, "Dark/ui/MusicOffImage");
    EXPECT_EQ(image("/Ui/Vib")->sprite, "Dark/ui/vibOffImage");
    EXPECT_EQ(plat::Prefs::store().getInt("Vibrate", 0), 2);  // applied, not rewritten
    tm().LightTheme();
    EXPECT_EQ(image("/Ui/Music")->sprite, "Light/ui/MusicOffImage");
}

TEST_F(ThemeWorld, TheRotateButtonsFacesAndTheirSetters) {
    GameManager* shell = GameManager::Instance.get();
    ASSERT_NE(shell, nullptr);
    tm().LightTheme();
    // The game draws the button's face every frame from the shell's two faces.
    EXPECT_EQ(shell->rotateSpriteAd, "Light/ui/rotateADSButtonImage");
    EXPECT_EQ(shell->rotateSpriteSimple, "Light/ui/rotateButtonImage");
    plat::Log::clearCaptured();
    tm().RotateButtonADSImageSeter();
    EXPECT_EQ(image("/Ui/Rotate")->sprite, "Light/ui/rotateADSButtonImage");
    EXPECT_TRUE(plat::Log::contains("Rotate button image seter"));
    tm().RotateButtonImageSeter();
    EXPECT_EQ(image("/Ui/Rotate")->sprite, "Light/ui/rotateButtonImage");

    // Blue, or a name outside the four, leaves the button alone; the message is written anyway.
    for (const char* theme : {"Blue", "classic"}) {
        image("/Ui/Rotate")->sprite = "kept";
        ThemeManager::SetCurentTheme(theme);
        plat::Log::clearCaptured();
        tm().RotateButtonADSImageSeter();
        tm().RotateButtonImageSeter();
        EXPECT_EQ(image("/Ui/Rotate")->sprite, "kept") << theme;
        EXPECT_TRUE(plat::Log::contains("Rotate button image seter")) << theme;
    }
}

// ---- The board reads what an apply stores ----

TEST_F(ThemeWorld, TheCellScaleFollowsTheStoredTheme) {
    struct Case {
        void (ThemeManager::*apply)();
        float scale;
    };
    EXPECT_FLOAT_EQ(Game::CellSpriteScale(), 0.85f);  // Blue, applied at start
    for (const Case& c : {Case{&ThemeManager::ClassicThemes, 0.75f}, Case{&ThemeManager::Blue_Theme, 0.85f},
                          Case{&ThemeManager::DarkThemes, 0.75f}, Case{&ThemeManager::LightTheme, 0.75f}}) {
        (tm().*c.apply)();
        EXPECT_FLOAT_EQ(Game::CellSpriteScale(), c.scale) << tm().curentTheme;
    }
    // Only the exact name "Blue" scales up.
    for (const char* name : {"blue", "Blue ", ""}) {
        plat::Prefs::store().setText("Themes", name);
        EXPECT_FLOAT_EQ(Game::CellSpriteScale(), 0.75f) << '"' << name << '"';
    }
}

TEST_F(ThemeWorld, ANameOutsideTheFourDrawsNothingNew) {
    EXPECT_EQ(tm().AssetFor("classic"), nullptr);
    EXPECT_EQ(tm().AssetFor("Classic"), &tm().classic);
    for (const char* name : {"classic", "DARK", " Light"}) {
        EXPECT_FALSE(Game::CellSprite(name, 3).ok) << name;
        EXPECT_FALSE(Game::StartCellSprite(name, 3).ok) << name;
        EXPECT_EQ(Game::ShadingSprite(name, true), nullptr) << name;
        EXPECT_EQ(Game::ShadowSprite(name), nullptr) << name;
        EXPECT_EQ(Game::SuperBlockSprite(name), nullptr) << name;
    }
}

TEST_F(ThemeWorld, MissingManagerIsReported) {
    world.Destroy(world.FindPath("/Themes"));
    world.runFrame(enginetest::kFrame);
    plat::Log::clearCaptured();
    EXPECT_EQ(ThemeManager::Instance(), nullptr);
    EXPECT_TRUE(plat::Log::contains("Theme manager is null"));
}

}  // namespace
