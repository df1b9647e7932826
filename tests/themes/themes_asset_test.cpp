// The theme files, the style rules read from the scene, the background cover and the light/dark
// mode switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/register_components.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/store/atomic_file.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/support/test_world.h"
#include "tests/platform/store/scratch_folder.h"
#include "themes/background_cover.h"
#include "themes/theme.h"
#include "themes/theme_style_rule.h"
#include "themes/themes_asset.h"
#include "themes/vantrel_theme_manager.h"

namespace {

// The names and the vector share an index, so after the loop all[0] is Classic and all[3] is Blue.
// ASSERT_TRUE ends the test at the first file that does not load, because the later checks read
// those same entries.
TEST(ThemesAsset, TheFourShippedThemesLoadWholeAndDiffer) {
    std::vector<Themes> all(4);
    const char* names[] = {"Classic", "Dark", "Light", "Blue"};
    for (int i = 0; i < 4; ++i) {
        std::string err;
        ASSERT_TRUE(all[i].LoadFile(Themes::PathFor(names[i]), err)) << err;
        EXPECT_EQ(all[i].name, names[i]);
        // The picture's path starts with the theme's own name, as in "Dark/ui/playButtonImage", so
        // a value left over from a copied theme file is caught here.
        EXPECT_EQ(all[i].playButtonImage, std::string(names[i]) + "/ui/playButtonImage");
    }
    // Only Blue's background is pale for tinting and has an untinted twin.
    EXPECT_EQ(all[3].plainBackground(), "Blue/ui/backgroundPlain");
    // Classic has no untinted twin, and plainBackground() then falls back to the ordinary
    // background.
    EXPECT_EQ(all[0].plainBackground(), all[0].backgroundImage);
    EXPECT_EQ(all[3].left_Bg_Image_G, "");
    EXPECT_EQ(all[0].textColor, plat::Color::fromHex("#5b3a1f"));
}

TEST(ThemesAsset, ABrokenFileLeavesTheThemeAsItWas) {
    plat::test::ScratchFolder dir;
    // Echo is off while the loads fail on purpose and goes back on at the end of the test.
    plat::Log::setEcho(false);
    // The starting theme is Dark, while the three edited files are made from Light. A field copied
    // before the load gave up would therefore turn up as a Light value.
    Themes good;
    std::string err;
    ASSERT_TRUE(good.LoadFile(Themes::PathFor("Dark"), err)) << err;
    std::string text;
    ASSERT_TRUE(plat::readFile(Themes::PathFor("Light"), text));
    const nlohmann::json light = nlohmann::json::parse(text);
    // Each copy gets exactly one mistake, so a rejected load can be put down to that mistake
    // alone.
    nlohmann::json missingPicture = light, wrongType = light, badColour = light;
    missingPicture["fields"].erase("reviveButtonImage");
    wrongType["fields"]["playButtonImage"] = 3;
    badColour["textColor"] = "blue";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {{"not JSON", "{\"fields\": "},
                          {"no fields", "{\"name\": \"Light\"}"},
                          {"a missing picture", missingPicture.dump()},
                          {"a picture that is not a text", wrongType.dump()},
                          {"a bad colour", badColour.dump()},
                          {"empty", ""}};
    for (const Case& c : cases) {
        const std::string path = dir.file("theme.json");
        ASSERT_TRUE(plat::writeFileAtomic(path, c.text));
        // A new copy for each case keeps damage done by one file from carrying over into the next
        // comparison.
        Themes t = good;
        // Without this, the reason left by the previous case would satisfy the check that a reason
        // was given.
        err.clear();
        EXPECT_FALSE(t.LoadFile(path, err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
        EXPECT_EQ(t.playButtonImage, good.playButtonImage) << c.what;
        EXPECT_EQ(t.textColor, good.textColor) << c.what;
    }
    Themes missing;
    // A file that does not exist must also end in false, not in an exception.
    EXPECT_FALSE(missing.LoadFile(dir.file("absent.json"), err));
    plat::Log::setEcho(true);
}

// Rules come from scene data; a mistake in one is a load error with a reason, never a crash.
TEST(ThemeStyleRuleScene, MistakesAreLoadErrors) {
    plat::Prefs::setStore(nullptr);
    plat::Log::setEcho(false);
    // The scenes below name their components by type, such as "Image" and "ThemeManager", so the
    // types have to be registered before the first scene is built.
    registerComponents();
    struct Case {
        const char* rule;
        const char* error;  // part of the reported error; null: loads
    };
    // The first three rules load; each later one holds a single mistake and the part of the
    // message that identifies it. "classic" shows that theme names are case-sensitive, and "/Ui/A"
    // under "texts" fails because A carries an Image and no Text.
    const Case cases[] = {
        {R"({"images": ["/Ui/A"], "picture": "starImage", "color": {"Dark": "accent", "Blue": "#102030"}, "alpha": 0.5})", nullptr},
        {R"({"texts": ["/Ui/T"], "color": "text", "#": "a comment"})", nullptr},
        {R"({"images": ["/Ui/A"], "sprite": {"Light": "Dark/7", "Blue": "1_6"}})", nullptr},
        {R"({"images": ["/Ui/A"], "sprite": 7})", "\"sprite\" names a sprite"},
        {R"({"images": ["/Ui/A"], "sprite": {"Grey": "x"}})", "no theme is called \"Grey\""},
        {R"({"images": ["/Ui/A"], "picture": "stars"})", "no theme picture is called \"stars\""},
        {R"({"images": ["/Ui/A"], "color": {"classic": "text"}})", "no theme is called \"classic\""},
        {R"({"images": ["/Ui/A"], "colour": "text"})", "unknown key \"colour\""},
        {R"({"images": ["/Ui/Missing"]})", "/Ui/Missing"},
        {R"({"texts": ["/Ui/A"]})", "no component of the field's type"},
        {R"({"images": ["/Ui/A"], "color": "red"})", "colour"},
        {R"(["/Ui/A"])", "a style rule is an object"},
    };
    for (const Case& c : cases) {
        // The rule becomes the one entry of "extraElements" on a ThemeManager, the way a real
        // scene would bring it. A and T are the targets the rules name; no object is called
        // Missing, so that path cannot resolve.
        const std::string scene = std::string(R"({"objects": [{"name": "Ui", "children": [
            {"name": "A", "components": [{"type": "Image"}]}, {"name": "T", "components": [{"type": "Text"}]}]},
            {"name": "M", "components": [{"type": "ThemeManager", "extraElements": [)") + c.rule + "]}]}]}";
        plat::SceneDesc desc;
        std::vector<std::string> errors;
        // Parsing has to succeed even for the wrong rules, since their mistakes are expected in
        // the list once build has run. Both steps write to the same list.
        ASSERT_TRUE(plat::SceneLoader::parse(nlohmann::json::parse(scene), "rule", desc, errors)) << c.rule;
        plat::World world;
        plat::SceneLoader::build(world, desc, errors);
        if (!c.error) {
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(errors.empty()) << c.rule << ": " << errors.front();
        } else {
            // This must be an ASSERT: it leaves the test before the next line can call front() on
            // an empty list.
            ASSERT_FALSE(errors.empty()) << c.rule;
            EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        }
    }
    plat::Log::setEcho(true);
}

TEST(BackgroundCoverSize, CoversEveryWindowShapeAtThePicturesProportions) {
    struct Case {
        float w, h, aspect, margin, wantW, wantH;
    };
    // With the margin, 9.6 x 16 grows to 10.6 x 17. Height alone would need a width of 17 * 0.5 =
    // 8.5, so the width of 10.6 decides and the height becomes 10.6 / 0.5 = 21.2.
    const Case cases[] = {
        {9.6f, 17.07f, 0.5f, 0, 9.6f, 19.2f},      // a tall phone: full width, the top and bottom cropped
        {9.6f, 16, 0.5f, 0, 9.6f, 19.2f},           // the design area itself
        {28.4f, 16, 0.5f, 0, 28.4f, 56.8f},         // a wide desktop window: full width again
        {4, 16, 0.5f, 0, 8, 16},                    // narrower than the picture: full height
        {9.6f, 16, 0.5f, 0.5f, 10.6f, 21.2f},       // the margin on every side
        {9.6f, 16, 0, 0, 16, 16},                   // no proportions given: square
    };
    for (const Case& c : cases) {
        const plat::Vec2 s = BackgroundCover::CoverSize(c.w, c.h, c.aspect, c.margin);
        EXPECT_NEAR(s.x, c.wantW, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.wantH, 1e-4f) << c.w << "x" << c.h;
        // No tolerance here: a size even slightly below the window would leave an uncovered strip.
        EXPECT_GE(s.x, c.w);
        EXPECT_GE(s.y, c.h);
    }
}

// ---- The light/dark mode switch ----

struct ModeSwitch : testsupport::TestWorld {
    // Derived fixtures store a mode here. It runs before the scene starts because Theme::Start
    // reads "SelectedTheme" just once.
    virtual void SetUpPrefs() {}
    void SetUp() override {
        TestWorld::SetUp();
        SetUpPrefs();
        // Pic has an Image, so its Theme swaps sprites; Label has none, so its Theme colours the
        // text. The initial "none" and "#808080" belong to neither mode, which lets a test tell
        // "unchanged" from "switched". The macro leaves SetUp if loading the scene fails fatally,
        // so startScene() is not reached.
        ASSERT_NO_FATAL_FAILURE(useScene(R"({"objects": [
          {"name": "Switch", "components": [{"type": "vantrel.ThemeManager", "Dark": "/DarkBtn", "Light": "/LightBtn"}]},
          {"name": "Second", "components": [{"type": "vantrel.ThemeManager"}]},
          {"name": "DarkBtn", "components": [{"type": "Button"}]},
          {"name": "LightBtn", "components": [{"type": "Button"}]},
          {"name": "Pic", "components": [{"type": "Image", "sprite": "none"}, {"type": "Theme", "sprites": ["night", "day"]}]},
          {"name": "Label", "components": [{"type": "Text", "color": "#808080"}, {"type": "Theme", "t": "/Label"}]}
        ]})", "modes"));
        startScene();
    }
    plat::Image* pic() { return world.FindPath("/Pic")->GetComponent<plat::Image>(); }
    plat::Text* label() { return world.FindPath("/Label")->GetComponent<plat::Text>(); }
};

// With nothing stored, the preference gives its default of 1, which is Light: index 1 of the
// sprites is "day", and the label turns black.
TEST_F(ModeSwitch, AbsentSelectionShowsTheLightPictureAndTheButtonsSwitch) {
    EXPECT_EQ(pic()->sprite, "day");
    EXPECT_EQ(label()->color, (plat::Color{0, 0, 0, 1}));
    EXPECT_TRUE(plat::Log::contains("Current Theme: Light"));
    // One switch per scene: the second destroyed itself.
    EXPECT_EQ(world.FindPath("/Second"), nullptr);

    // The click arrives through the listener that Theme::Start added to the switcher, so picture
    // and label both change without a restart.
    world.FindPath("/DarkBtn")->GetComponent<plat::Button>()->Click();
    EXPECT_EQ(pic()->sprite, "night");
    EXPECT_EQ(label()->color, plat::Color::white());
    EXPECT_TRUE(plat::Log::contains("Current Theme: Dark"));
    world.FindPath("/LightBtn")->GetComponent<plat::Button>()->Click();
    EXPECT_EQ(pic()->sprite, "day");
    // The fallback of -1 is not a mode, so getting it back proves that the key is absent even
    // after two switches.
    EXPECT_EQ(plat::Prefs::store().getInt("SelectedTheme", -1), -1);  // the mode is never stored
}

struct StoredDarkMode : ModeSwitch {
    // 0 is Mode::Dark, which differs from the default, so a dark start can only come from the
    // stored value.
    void SetUpPrefs() override { plat::Prefs::store().setInt("SelectedTheme", 0); }
};

TEST_F(StoredDarkMode, StartsDark) {
    EXPECT_EQ(pic()->sprite, "night");
    EXPECT_EQ(label()->color, plat::Color::white());
}

struct OutOfRangeMode : ModeSwitch {
    void SetUpPrefs() override { plat::Prefs::store().setInt("SelectedTheme", 5); }
};

// 5 is neither mode. ThemeChange returns after its log line, and the values from the scene stay.
TEST_F(OutOfRangeMode, ChangesNothing) {
    EXPECT_EQ(pic()->sprite, "none");
    EXPECT_EQ(label()->color, plat::Color::fromHex("#808080"));
}

}  // namespace
