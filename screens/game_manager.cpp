/*
 * Ties the shell's scene objects to stored preferences and to the running game. Awake claims the
 * shared Instance, and Start shows the first splash, then builds the frame, colours the labels and
 * names the banner size. From then on Update turns the loader and copies the game's rotate state
 * onto its button. Skin changes go through CurrentTheme to ChangeUI, which looks at the picture
 * actually on the background, so a new picture has to be set before the recolouring. Scene
 * references are tested before use, so a scene may leave some out.
 */
#include "screens/game_manager.h"
#include "pieces/motion.h"

#include <cstdio>

#include "game/game.h"
#include "pieces/theme_prefs.h"
#include "platform/device/settings.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/skin_catalogue.h"
#include "themes/theme_manager.h"

// Registers the references set in the scene and the actions; run state such as count and
// rewardADSType stays out.
void GameManager::Describe(plat::TypeBuilder<GameManager>& t) {
    t.field("splashScreen", &GameManager::splashScreen)
        .field("homeScreenPanel", &GameManager::homeScreenPanel)
        .field("themeScreenPanel", &GameManager::themeScreenPanel)
        .field("settingScreenPanel", &GameManager::settingScreenPanel)
        .field("gameplayPanel", &GameManager::gameplayPanel)
        .field("pausePanelBtns", &GameManager::pausePanelBtns)
        .field("dailyRewardPanel", &GameManager::dailyRewardPanel)
        .field("highScoreBeatPanel", &GameManager::highScoreBeatPanel)
        .field("highscoreParticle", &GameManager::highscoreParticle)
        .field("ray", &GameManager::ray)
        .field("loader", &GameManager::loader)
        .field("rotateButton", &GameManager::rotateButton)
        .field("adsLoadingPanel", &GameManager::adsLoadingPanel)
        .field("rotateSpriteAd", &GameManager::rotateSpriteAd)
        .field("rotateSpriteSimple", &GameManager::rotateSpriteSimple)
        .field("bannerText", &GameManager::bannerText)
        .field("mainBgSpriteRenderer", &GameManager::mainBgSpriteRenderer)
        .field("backgroundsSprites", &GameManager::backgroundsSprites)
        .field("borders", &GameManager::borders)
        .field("bordersParent", &GameManager::bordersParent)
        .field("cupImages", &GameManager::cupImages)
        .field("lineImages", &GameManager::lineImages)
        .field("cupSprites", &GameManager::cupSprites)
        .field("lineSprites", &GameManager::lineSprites)
        .field("texts", &GameManager::texts)
        .op("ChangeUI", &GameManager::ChangeUI)
        .op("LoadStartingTheme", &GameManager::LoadStartingTheme)
        .op("SpawnBorders", &GameManager::SpawnBorders)
        .op("DailyPanelOff", &GameManager::DailyPanelOff)
        .op("WebSite", &GameManager::WebSite)
        .op("PrivacyPolice", &GameManager::PrivacyPolice)
        .op("banner320x50", &GameManager::banner320x50)
        .op("banner250x250", &GameManager::banner250x250)
        .op("Smartbanner", &GameManager::Smartbanner);
}

void GameManager::Awake() {
    plat::Application::setTargetFrameRate(100);
    // The first shell to wake takes Instance. A second one leaves it alone, and its
    // ShowRotateState then does nothing.
    if (!Instance) Instance = plat::Ref<GameManager>(this);
}

void GameManager::Start() {
    // The flag is cleared even when no splash is set, so a shell built by a later scene load skips
    // this block.
    if (gameWasQuit) {
        if (splashScreen) splashScreen->SetActive(true);
        StartCoroutine(HideSplashLater());
        gameWasQuit = false;
    }
    // 300 degrees the short way is 60 degrees backwards; the ray art repeats every 60 degrees,
    // so the restart of each loop does not show.
    // The rays turn 30 degrees a second; a degree a step is finer than their soft edges show,
    // and lets an idle home screen draw 30 pictures a second instead of every frame.
    if (ray)
        plat::World::current()->tweens().DORotate(ray.get(), {0, 0, 300}, 2.0f).SetEase(plat::Ease::Linear).SetLoops(-1).SetInterval(
            1.0f / 30.0f);
    SpawnBorders();
    ChangeUI();
    ShowBannerChoice();
}

void GameManager::Update() {
    // Scaling by the frame time keeps the speed the same at any frame rate: at -150 degrees a
    // second, a 0.02 s frame turns the loader by -3 degrees and a full turn takes 2.4 s.
    if (loader) loader->transform.localEulerAngles.z += plat::Time::deltaTime * kLoaderDegreesPerSecond;
    ShowRotateState();
}

void GameManager::ShowRotateState() {
    const Game* game = Game::instance_.get();
    // Only the shell held in Instance writes to the button, and only while a game exists to read
    // from.
    if (!game || !rotateButton || Instance.get() != this) return;
    plat::Object* button = rotateButton->gameObject();
    // Every frame, so it must not allocate: the label and the sprite change only when they differ.
    if (plat::Text* badge = button->GetComponentInChildren<plat::Text>()) {
        // Sixteen characters hold any 32-bit counter: at most eleven for "-2147483648", plus the
        // terminator.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", game->rotateCounter);
        badge->setText(digits);
        if (badge->gameObject()->activeSelf() != game->isrotationOn) badge->gameObject()->SetActive(game->isrotationOn);
    }
    if (plat::Image* face = button->GetComponent<plat::Image>())
        face->SetSprite(game->isrotationOn ? rotateSpriteSimple : rotateSpriteAd);
}

void GameManager::OnDestroy() {
    // Clears Instance only while it names this shell, so destroying a second shell does not unset
    // the first.
    if (Instance.getUnchecked() == this) Instance.reset();
}

plat::Routine GameManager::HideSplashLater() {
    // Waits 3 s, or 0.5 s with reduced motion. The splash is tested again afterwards because the
    // object may have gone during the wait.
    co_await plat::WaitForSeconds(Motion::seconds(kSplashSeconds, kReducedSplashSeconds));
    if (splashScreen) splashScreen->SetActive(false);
}

void GameManager::DailyPanelOff() {
    if (dailyRewardPanel) dailyRewardPanel->SetActive(false);
}

void GameManager::WebSite() { plat::Application::OpenURL(plat::AppSettings::current().website); }

void GameManager::PrivacyPolice() { plat::Application::OpenURL(plat::AppSettings::current().privacyPolicyUrl()); }

void GameManager::ShowBannerChoice() {
    if (!bannerText) return;
    // Any other stored value asks the banner for its standard size, so it reads as that.
    switch (static_cast<int>(BannerSize)) {
        case 1: bannerText->setText("250x250"); break;
        case 2: bannerText->setText("smart"); break;
        default: bannerText->setText("320x50"); break;
    }
}

namespace {
// The order matters: ShowBannerChoice reads the stored value back, so the size is stored first.
// The banner layer is told last, when both the preference and the label already agree with the new
// size.
void chooseBanner(GameManager& shell, int size) {
    GameManager::BannerSize = size;
    shell.ShowBannerChoice();
    GameManager::bannerSizeChosen(size);
}
}  // namespace

void GameManager::banner320x50() { chooseBanner(*this, 0); }
void GameManager::banner250x250() { chooseBanner(*this, 1); }
void GameManager::Smartbanner() { chooseBanner(*this, 2); }

// Compares only the part after the last slash, and exactly: "skins/Night" has its slash at 5, so
// "Night" from position 6 on is compared with the skin. A name without a slash is compared whole.
// With no background renderer the answer is false, which sends ChangeUI to the theme's colours.
bool GameManager::ShowsSkinPicture(const std::string& skin) const {
    const plat::SpriteRenderer* bg = mainBgSpriteRenderer.get();
    if (!bg) return false;
    const std::string& shown = bg->sprite;
    const std::size_t slash = shown.rfind('/');
    return shown.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, skin) == 0;
}

void GameManager::ChangeUI() {
    const std::string skin = CurrentTheme.get();
    // The labels and pictures on the background must read against what is really there: the
    // skin's picture, or the theme's own background when no picture of the skin is shown.
    bool darkSet = skin_catalogue::IsDarkSkin(skin);
    plat::Color colour = darkSet ? plat::Color{1, 1, 1, 1} : plat::Color{0, 0, 0, 1};
    // The stored skin decides only while its picture is up. If "Night" is stored but the
    // background shows "skins/Day" under the theme "Blue", the dark set is chosen because of
    // "Blue", and the label colour comes from TextColorFor("Blue").
    if (!ShowsSkinPicture(skin)) {
        const std::string theme = theme_prefs::CurentThemes_2.get();
        darkSet = theme == "Dark" || theme == "Blue";
        const ThemeManager* themes = ThemeManager::_instance.get();
        // The theme manager's own colour wins; plain white or black stands in while no manager
        // exists.
        colour = themes ? themes->TextColorFor(theme) : (darkSet ? plat::Color{1, 1, 1, 1} : plat::Color{0, 0, 0, 1});
    }
    const std::size_t set = darkSet ? 1 : 0;
    // A sprite list too short for the chosen set gives null, and those pictures then keep what
    // they show. With a single cup sprite, for example, a dark skin leaves the cups unchanged.
    const std::string* cup = set < cupSprites.size() ? &cupSprites[set] : nullptr;
    const std::string* line = set < lineSprites.size() ? &lineSprites[set] : nullptr;
    for (std::size_t i = 0; i < cupImages.size(); ++i) {
        if (cup && cupImages[i]) cupImages[i]->SetSprite(*cup);
        // Cups and lines share the index, and the loop counts cups, so lineImages may be the
        // shorter list.
        if (line && i < lineImages.size() && lineImages[i]) lineImages[i]->SetSprite(*line);
    }
    for (const auto& label : texts)
        if (label) label->color = colour;
}

// Sets the picture only. ChangeUI has to run afterwards for labels, cups and lines to follow it.
void GameManager::LoadStartingTheme() {
    if (!mainBgSpriteRenderer) return;
    const std::string skin = CurrentTheme.get();
    for (const std::string& sprite : backgroundsSprites) {
        // Sprites live in folders ("skins/Night"); the picture's own name is the last part.
        const std::size_t slash = sprite.rfind('/');
        // Empty entries are skipped, so an empty stored skin cannot match one and blank the
        // background. The first match wins.
        if (!sprite.empty() && sprite.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, skin) == 0) {
            mainBgSpriteRenderer->SetSprite(sprite);
            return;
        }
    }
}

// Each call under "Blue" adds another copy; nothing here looks for an earlier one, so the old
// frame must be removed before calling again.
void GameManager::SpawnBorders() {
    if (theme_prefs::CurentThemes_2.get() != "Blue") return;
    plat::World* world = plat::World::current();
    if (!world || borders.empty() || !borders[0]) return;
    plat::Object* frame = world->Instantiate(borders[0].get(), bordersParent ? bordersParent.get() : nullptr);
    if (!frame) return;
    frame->name = "Borders(Clone)";
    // Set after the copy has its parent, so the frame sits at the world origin wherever
    // bordersParent is. The rotation is cleared relative to that parent.
    frame->transform.setPosition(plat::Vec3::zero());
    frame->transform.localEulerAngles = plat::Vec3::zero();
}
