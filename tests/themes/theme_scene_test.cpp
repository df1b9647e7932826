// The shipped scene's theme wiring, the Blue board frame and the skin operations of the app shell.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "app/register_components.h"
#include "app/wiring.h"
#include "platform/engine/assets.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_folders.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/game_manager.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/platform/store/scratch_folder.h"
#include "themes/theme_manager.h"

namespace {

struct ThemedShippedScene : ::testing::Test {
    plat::test::ScratchFolder folder;  // the board files the scene creates go here
    // Back to the per-user folder only once the world below is gone.
    struct FolderReset {
        ~FolderReset() { plat::setDataFolder(""); }
    } folderReset;
    plat::World world;
    plat::SceneDesc desc;
    std::vector<std::string> loadErrors;

    virtual void SetUpPrefs() {}

    void SetUp() override {
        enginetest::resetTime();
        plat::Prefs::setStore(nullptr);
        plat::Log::setEcho(false);
        plat::setDataFolder(folder.path());
        registerComponents();
        SetUpPrefs();
        ASSERT_TRUE(plat::SceneLoader::parseFile(plat::Assets::path("scene/scene.json"), desc, loadErrors));
        world.setSceneBuilder([this](plat::World& w, int) {
            plat::SceneLoader::build(w, desc, loadErrors);
            app::WireScene(w);
        });
        world.buildScene(0);
        world.runFrame(enginetest::kFrame);
    }
    void TearDown() override {
        plat::Log::setEcho(true);
        plat::Prefs::setStore(nullptr);
    }

    ThemeManager* tm() { return world.FindPath("/ThemeManager")->GetComponent<ThemeManager>(); }
    GameManager* shell() { return GameManager::Instance.get(); }
    // Frames in the scene, wherever the shell puts them (under the board's backdrop).
    int frames() const {
        int n = 0;
        std::vector<plat::Object*> todo(world.roots().begin(), world.roots().end());
        while (!todo.empty()) {
            plat::Object* o = todo.back();
            todo.pop_back();
            if (o->isDestroyed()) continue;
            if (o->name == "Borders(Clone)" && o->activeSelf()) ++n;
            for (plat::Object* c : o->children()) todo.push_back(c);
        }
        return n;
    }
    plat::Object* frame() const { return world.Find("Borders(Clone)"); }
};

TEST_F(ThemedShippedScene, BindsTheThemeManagerWithoutLoadErrors) {
    ASSERT_TRUE(loadErrors.empty()) << loadErrors.front();
    ThemeManager* m = tm();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ThemeManager::Instance(), m);
    EXPECT_TRUE(m->game);

    // Every field the scene names is bound to an object of the right kind.
    const plat::ComponentType* type = plat::ComponentRegistry::instance().find("ThemeManager");
    ASSERT_NE(type, nullptr);
    std::size_t named = 0;
    for (const auto& root : desc.roots)
        if (root->name == "ThemeManager")
            for (const auto& c : root->components)
                for (auto f = c.fields.begin(); f != c.fields.end(); ++f) {
                    const std::string& key = f.key();
                    if (key[0] == '#') continue;
                    EXPECT_NE(type->field(key), nullptr) << key;
                    ++named;
                }
    EXPECT_GT(named, 60u);
    const std::vector<const plat::Ref<plat::Image>*> images = {
        &m->gameNameImage, &m->cupIcon, &m->playButtonImage, &m->rateButtonImage,
        &m->setttingButtonImage, &m->closeButtonImage, &m->pasueButtonImage, &m->cup_Icon_G, &m->HomeButtonImage,
        &m->resumeButtonImage, &m->restartButtonImage, &m->gameName_GO, &m->line_Image_One, &m->starImage,
        &m->homeButtonImage_2, &m->restartButtonImage_2, &m->boardBackgroudImage, &m->popupImage, &m->loaderPanelBG,
        &m->boaderImage_One, &m->boaderImage_Two, &m->rotateButtonImage, &m->reviveButtonImage, &m->backgroundImage_GO,
        &m->superBlockImage_Daily, &m->watchVideoButtonImage};
    for (const auto* img : images) EXPECT_TRUE(*img);
    for (const auto* t : {&m->scoreText, &m->scoreText_One, &m->scoreText_Two, &m->superBlock_Number_Text, &m->score_Text_GO,
                          &m->star_Text_GO, &m->dailyFreeText, &m->dailyGetFreeText, &m->nothanksButtonText})
        EXPECT_TRUE(*t);
    for (const auto* sr : {&m->gamePlay_Background_Image, &m->bg1, &m->bg2, &m->rotateImg1, &m->rotateImg3, &m->sr1, &m->sr3})
        EXPECT_TRUE(*sr);
    // The score labels are the keeper's and the game's own.
    EXPECT_EQ(m->superBlock_Number_Text, m->game->superBlockNumber);
    EXPECT_FALSE(m->extraElements.empty());
    for (const ThemeStyleRule& rule : m->extraElements) {
        for (const auto& i : rule.images) EXPECT_TRUE(i);
        for (const auto& t : rule.texts) EXPECT_TRUE(t);
    }

    // The app shell's skin objects, and the frame template the copy is named after.
    ASSERT_TRUE(shell()->mainBgSpriteRenderer);
    ASSERT_FALSE(shell()->borders.empty());
    ASSERT_TRUE(shell()->borders[0]);
    EXPECT_EQ(shell()->borders[0]->name, "Borders");
    EXPECT_EQ(shell()->backgroundsSprites.size(), 10u);
    EXPECT_EQ(shell()->cupSprites.size(), 2u);
    EXPECT_EQ(shell()->lineSprites.size(), 2u);
}

TEST_F(ThemedShippedScene, EveryPictureTheThemesNameExists) {
    ThemeManager* m = tm();
    std::set<std::string> names;
    for (const Themes* t : {&m->classic, &m->dark, &m->light, &m->blue}) {
        EXPECT_FALSE(t->backgroundImage.empty()) << t->name;
        for (std::string_view field : Themes::PictureNames()) names.insert(*t->picture(field));
        names.insert(t->plainBackground());
    }
    for (const ThemeStyleRule& rule : m->extraElements)
        for (const std::string& sprite : rule.spriteFor) names.insert(sprite);
    names.erase("");  // no picture, on purpose (Blue has no gameplay side decorations)
    for (const std::string& n : names) EXPECT_TRUE(plat::fileExists(plat::Assets::path("sprites/" + n + ".svg"))) << n;
}

// A fresh install applies Blue at start: the board frame comes with the first board.
TEST_F(ThemedShippedScene, TheBlueFrameRingsTheBoardAndIsReplacedOnEachBuild) {
    EXPECT_EQ(ThemeManager::GetCurentTheme(), "Blue");
    Game* game = Game::instance_.get();
    ASSERT_NE(game, nullptr);
    game->InitialStart();
    world.runFrame(enginetest::kFrame);
    ASSERT_EQ(frames(), 1);
    EXPECT_EQ(frame()->transform.position(), plat::Vec3::zero());
    // The picture is centred on the board, its 9-unit opening around the cells.
    const plat::SpriteRenderer* sr = frame()->GetComponentInChildren<plat::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite, "Blue/frame");
    const plat::Vec3 centre = sr->gameObject()->transform.position();
    EXPECT_FLOAT_EQ(centre.x, (game->botleftBoardPos.x + game->toprightBoardPos.x) / 2);
    EXPECT_FLOAT_EQ(centre.y, (game->botleftBoardPos.y + game->toprightBoardPos.y) / 2);

    // A redraw destroys the old frame before it spawns a new one.
    game->UpdateSpriteBoard();
    world.runFrame(enginetest::kFrame);
    EXPECT_EQ(frames(), 1);

    // Switching to Classic leaves the frame until the board is redrawn, which spawns none.
    tm()->ClassicThemes();
    world.runFrame(enginetest::kFrame);
    EXPECT_EQ(frames(), 1);
    game->UpdateSpriteBoard();
    world.runFrame(enginetest::kFrame);
    EXPECT_EQ(frames(), 0);
}

struct ClassicStart : ThemedShippedScene {
    void SetUpPrefs() override {
        plat::Prefs::store().setText("Themes", "Classic");
        plat::Prefs::store().setText("CurentThemes_2", "Classic");
    }
};

TEST_F(ClassicStart, NoFrameOutsideBlue) {
    EXPECT_EQ(frames(), 0);
    shell()->SpawnBorders();
    Game::instance_->InitialStart();
    world.runFrame(enginetest::kFrame);
    EXPECT_EQ(frames(), 0);
}

TEST_F(ThemedShippedScene, TheSkinPicksTheLightOrDarkSetAndItsBackground) {
    GameManager* gm = shell();
    // Two labels and a cup/line pair stand in for the skin screen's.
    plat::Text* label = world.FindPath("/HomeCanvas/Home/BestLabel")->GetComponent<plat::Text>();
    plat::Image* cup = world.FindPath("/HomeCanvas/Home/Cup")->GetComponent<plat::Image>();
    plat::Image* line = world.FindPath("/PopupCanvas/Pause/Card/Line")->GetComponent<plat::Image>();
    gm->texts = {plat::Ref<plat::Text>(label)};
    gm->cupImages = {plat::Ref<plat::Image>(cup)};
    gm->lineImages = {plat::Ref<plat::Image>(line)};
    struct Case {
        const char* skin;
        const char* cup;
        const char* line;
        plat::Color colour;
        const char* background;  // after LoadStartingTheme; null: unchanged
    };
    const plat::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    const Case cases[] = {{"Purple", "ui/cup_dark", "ui/line_dark", white, "skins/Purple"},
                          {"Fall", "ui/cup_light", "ui/line_light", black, "skins/Fall"},
                          {"Night", "ui/cup_dark", "ui/line_dark", white, "skins/Night"},
                          {"Day", "ui/cup_light", "ui/line_light", black, "skins/Day"},
                          // No picture has that name: the Blue theme's own dark background stays.
                          {"night", "ui/cup_dark", "ui/line_dark", white, nullptr}};
    for (const Case& c : cases) {
        label->color = plat::Color{0.5f, 0.5f, 0.5f, 0.2f};
        // As the skin screen does: the picture first, then the name, which recolours.
        gm->mainBgSpriteRenderer->SetSprite(c.background ? c.background : "before");
        gm->CurrentTheme = c.skin;  // stores, then recolours
        EXPECT_EQ(plat::Prefs::store().getText("CurrentTheme", ""), c.skin);
        EXPECT_EQ(cup->sprite, c.cup) << c.skin;
        EXPECT_EQ(line->sprite, c.line) << c.skin;
        EXPECT_EQ(label->color, c.colour) << c.skin;
        gm->mainBgSpriteRenderer->SetSprite("before");
        gm->LoadStartingTheme();
        EXPECT_EQ(gm->mainBgSpriteRenderer->sprite, c.background ? c.background : "before") << c.skin;
    }
}

TEST_F(ThemedShippedScene, WithoutTheSkinsPictureTheLabelsTakeTheThemesColours) {
    // A light skin's black labels would vanish on a dark theme background: when the skin's
    // picture is not what the background shows, the theme's own colours and set are kept.
    GameManager* gm = shell();
    plat::Text* label = world.FindPath("/HomeCanvas/Home/BestLabel")->GetComponent<plat::Text>();
    plat::Image* cup = world.FindPath("/HomeCanvas/Home/Cup")->GetComponent<plat::Image>();
    gm->texts = {plat::Ref<plat::Text>(label)};
    gm->cupImages = {plat::Ref<plat::Image>(cup)};
    ThemeManager* tm = ThemeManager::Instance();
    ASSERT_NE(tm, nullptr);
    tm->DarkThemes();  // its own dark background on the shell's renderer
    gm->CurrentTheme = "Day";
    EXPECT_EQ(label->color, tm->TextColorFor("Dark"));
    EXPECT_EQ(cup->sprite, "ui/cup_dark");
    tm->ClassicThemes();
    gm->CurrentTheme = "Night";
    EXPECT_EQ(label->color, tm->TextColorFor("Classic"));
    EXPECT_EQ(cup->sprite, "ui/cup_light");
}

TEST(SkinName, ReadsTheOneKeyWithTwoDefaults) {
    plat::Prefs::setStore(nullptr);
    GameManager gm;
    EXPECT_EQ(gm.CurrentTheme.get(), "Day");
    EXPECT_EQ(GameManager::CurrentTheme_2.get(), "Classic");
    GameManager::CurrentTheme_2 = "Winter";  // stores only
    EXPECT_EQ(gm.CurrentTheme.get(), "Winter");
    plat::Prefs::setStore(nullptr);
}

}  // namespace
