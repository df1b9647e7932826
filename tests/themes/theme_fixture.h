/*
 * Builds one small scene and records what the preferences, the manager and the play button look
 * like each time a banner is requested. SetUp resets the engine state, lets a derived fixture
 * store preferences, hooks the banner and only then starts the scene. When a test body begins, the
 * start-up theme has therefore been handled and any banner it showed is already in the list. Tests
 * then apply themes through tm() and read the results back by object path.
 */
#pragma once
// A small world for the theme manager: a few screen elements of each kind bound to it, a game
// controller, a sound manager with one switch of each kind, and text colours that differ from
// every picture tint so a test can tell which rule coloured an element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "game/service_seams.h"
#include "tests/support/test_world.h"
#include "themes/theme_manager.h"

namespace themetest {

// The tint #102030 marks an element no rule has coloured: Resume keeps it under all four themes,
// while Play turns #a0a000 under Blue. The two extraElements rules leave some themes out on
// purpose. Cell has sprites for Classic and Light only, so going from Classic to Dark leaves it at
// Classic/1, and Light then makes it Dark/7.
constexpr const char* kScene = R"({"objects": [
  {"name": "GameController", "components": [{"type": "Game"}]},
  {"name": "AppShell", "components": [{"type": "GameManager", "mainBgSpriteRenderer": "/World/MainBg"}]},
  {"name": "Sound", "components": [{"type": "SoundManager", "soundBtn": "/Ui/Sound", "musicBtn": "/Ui/Music", "vibBtn": "/Ui/Vib"}]},
  {"name": "World", "children": [
    {"name": "MainBg", "components": [{"type": "SpriteRenderer", "sprite": "scene/main"}]},
    {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "scene/back", "color": "#102030"}]},
    {"name": "Halo", "components": [{"type": "SpriteRenderer", "sprite": "ui/circle", "color": "#102030"}]},
    {"name": "Indicator", "components": [{"type": "SpriteRenderer", "sprite": "scene/indicator"}]}
  ]},
  {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
    {"name": "Home", "components": [{"type": "Image", "sprite": "scene/home", "color": "#102030"}]},
    {"name": "Left", "components": [{"type": "Image", "sprite": "scene/left", "color": "#102030"}]},
    {"name": "Name", "components": [{"type": "Image", "sprite": "scene/name", "color": "#102030"}]},
    {"name": "Play", "components": [{"type": "Image", "sprite": "scene/play", "color": "#102030"}]},
    {"name": "Rotate", "components": [{"type": "Image", "sprite": "scene/rotate", "color": "#102030"}]},
    {"name": "Close", "components": [{"type": "Image", "sprite": "scene/close", "color": "#102030"}]},
    {"name": "Resume", "components": [{"type": "Image", "sprite": "scene/resume", "color": "#102030"}]},
    {"name": "Card", "components": [{"type": "Image", "sprite": "scene/card", "color": "#102030"}]},
    {"name": "Extra", "components": [{"type": "Image", "sprite": "scene/extra", "color": "#102030"}]},
    {"name": "Cell", "components": [{"type": "Image", "sprite": "scene/cell"}]},
    {"name": "Score", "components": [{"type": "Text", "text": "0", "color": "#102030"}]},
    {"name": "Badge", "components": [{"type": "Text", "text": "0", "color": "#102030"}]},
    {"name": "Daily", "components": [{"type": "Text", "text": "0", "color": "#102030"}]},
    {"name": "Sound", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Music", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Vib", "components": [{"type": "Image"}, {"type": "Button"}]}
  ]},
  {"name": "Themes", "components": [{"type": "ThemeManager",
     "game": "/GameController", "classic": "Classic", "dark": "Dark", "light": "Light", "blue": "Blue",
     "gamePlay_Background_Image": "/World/Back", "bg1": "/World/Back",
     "rotateImg1": "/World/Halo", "sr1": "/World/Indicator",
     "backgroundImage_H": "/Ui/Home", "background_left_image_H": "/Ui/Left", "gameNameImage": "/Ui/Name",
     "playButtonImage": "/Ui/Play", "rotateButtonImage": "/Ui/Rotate", "closeButtonImage": "/Ui/Close",
     "resumeButtonImage": "/Ui/Resume", "popupImage": "/Ui/Card",
     "scoreText": "/Ui/Score", "scoreText_Two": "/Ui/Badge", "dailyFreeText": "/Ui/Daily",
     "classic_Theme_Text_Color": "#a00000", "Dark_Theme_Text_Color": "#00a000", "light_Theme_Text_Color": "#0000a0",
     "blue_Theme_Text_Color": "#a0a000", "blue_Theme_BackGround_Color": "#00a0a0", "rotationImgDefaultColor": "#a000a0",
     "extraElements": [{"images": ["/Ui/Extra"], "picture": "starImage", "color": {"Dark": "accent", "Light": "#123456"}},
                       {"images": ["/Ui/Cell"], "sprite": {"Classic": "Classic/1", "Light": "Dark/7"}}]}]}
]})";

inline plat::Color hex(const char* h) { return plat::Color::fromHex(h); }

// With SetUpPrefs left empty no theme name is stored, and the scene start applies Blue; tests that
// need another start override it.
struct ThemeWorld : testsupport::TestWorld {
    std::vector<std::string> banners;  // "Themes|CurentThemes_2|curentTheme|play tint|play sprite" at each banner

    // Preferences stored before the scene starts.
    virtual void SetUpPrefs() {}

    void SetUp() override {
        TestWorld::SetUp();
        // Has to follow the base set-up, which swaps in a new store and would drop these values,
        // and precede startScene, where the theme name is read.
        SetUpPrefs();
        // Hooked before the scene starts, because applying the start-up theme already asks for a
        // banner.
        shell_services::showBanner = [this] {
            ThemeManager* m = ThemeManager::_instance.get();
            const plat::Image* play = image("/Ui/Play");
            // Read at the moment of the call, so an entry shows which steps of an apply came
            // before the banner. A fresh install gives "Blue|Blue|Blue|other|scene/play": the
            // names are stored, but the button still has the scene's tint and picture.
            banners.push_back(plat::Prefs::store().getText("Themes", "-") + "|" + plat::Prefs::store().getText("CurentThemes_2", "-") +
                              "|" + (m ? m->curentTheme : "?") + "|" + (play->color == m->defaultcolor ? "default" : "other") + "|" +
                              play->sprite);
        };
        // A failed assertion inside useScene returns from useScene alone; this wrapper also ends
        // SetUp, so no scene is started from a description that failed to parse.
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "theme test"));
        startScene();
    }
    void TearDown() override {
        // The hook captures this fixture but lives outside it, so it is cleared before the fixture
        // is destroyed.
        shell_services::showBanner = nullptr;
        TestWorld::TearDown();
    }

    // This and the lookups below search by path on each call and use the found object unchecked,
    // so the path must exist; a test that destroys /Themes can't call tm() afterwards.
    ThemeManager& tm() { return *world.FindPath("/Themes")->GetComponent<ThemeManager>(); }
    plat::Image* image(const char* path) { return world.FindPath(path)->GetComponent<plat::Image>(); }
    plat::Text* text(const char* path) { return world.FindPath(path)->GetComponent<plat::Text>(); }
    plat::SpriteRenderer* sprite(const char* path) { return world.FindPath(path)->GetComponent<plat::SpriteRenderer>(); }
    // The marker tells a key never written from one holding empty text, which a plain empty
    // default would hide.
    static std::string stored(const char* key) { return plat::Prefs::store().getText(key, "<absent>"); }
};

}  // namespace themetest
