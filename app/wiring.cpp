#include "app/wiring.h"

#include "app/online_services.h"

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/service_seams.h"
#include "persistence/savedata.h"
#include "persistence/score_manager.h"
#include "pieces/block.h"
#include "platform/device/haptics.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/online/analytics.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "screens/game_manager.h"
#include "screens/home_screen_panel.h"
#include "screens/shell_dump.h"
#include "screens/sound_manager.h"
#include "screens/sound_seam.h"
#include "services/remote_config.h"
#include "services/adv_manager.h"
#include "services/banner.h"
#include "services/interstitial.h"
#include "services/native_ads.h"
#include "services/reward.h"
#include "themes/theme_manager.h"
#include "themes/theme_picker.h"

namespace app {

namespace {

// The first component of type T in the scene. For components that register themselves only in
// Start, which has not run yet when a scene has just been built.
template <class T>
T* findInScene(plat::World& world) {
    for (plat::Object* root : world.roots())
        if (!root->isDestroyed())
            if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

// Game -> sound manager: effects by name, and the placement haptic the sound switches allow.
void wireSound(Game* game, bool soundInScene) {
    if (!soundInScene) return;
    // These look the manager up when called: after a reload they reach the new one.
    shell_sound::buttonTap = [] {
        if (SoundManager* s = SoundManager::Instance.get()) s->ButtonTapSound();
    };
    shell_sound::levelStart = [] {
        if (SoundManager* s = SoundManager::Instance.get()) s->LevelStartSound();
    };
    if (!game) return;
    game->playSoundEffect = [](std::string_view effect) {
        if (SoundManager* s = SoundManager::Instance.get()) s->PlayEffect(effect);
    };
    // Game asks only while canVibrate, which SoundManager::VibrateFun keeps in step with the switch.
    game->playPlacementHaptic = [] { plat::Haptics::Play(plat::HapticType::MediumImpact); };
}

// Game <-> app shell: the rotate button, the board frame, the kind of the next reward.
void wireShell(Game& game, GameManager& shell) {
    const plat::Ref<GameManager> shellRef(&shell);
    game.spawnBoardFrame = [shellRef] {
        if (GameManager* s = shellRef.get()) s->SpawnBorders();
    };
    game.rewardKindChosen = [shellRef](RewardADSType kind) {
        if (GameManager* s = shellRef.get()) s->rewardADSType = kind;
    };
    // Wiring the same scene again must not press the button twice.
    if (!shell.rotateButton || game.rotateButton == shell.rotateButton.get()) return;
    game.rotateButton = shell.rotateButton;
    const plat::Ref<Game> self(&game);
    shell.rotateButton->AddListener([self] {
        if (Game* g = self.get()) g->RotateButton();
    });
    const plat::Ref<plat::Button> button = shell.rotateButton;
    game.setRotateButtonClickable = [button](bool clickable) {
        if (button) button->interactable = clickable;
    };
}

// Snapshot <-> game: the live board and the queue to save, the restored board to adopt.
void wireSnapshot(Game* game, savedata& snapshot) {
    // The snapshot looks the controller up when it saves: the home screen has none.
    snapshot.liveBoard = []() -> std::shared_ptr<BoardGrid> {
        Game* g = Game::instance_.get();
        return g && g->BoardBuilt() ? g->board : nullptr;
    };
    snapshot.queueKinds = [](std::vector<BlockType>& kinds) {
        if (const Game* g = Game::instance_.get())
            for (const auto& piece : g->listBlockQueue)
                if (const Block* b = piece.get()) kinds.push_back(b->blockType);
    };
    snapshot.adoptBoard = [](const std::shared_ptr<BoardGrid>& grid) {
        if (Game* g = Game::instance_.get()) g->AdoptRestoredBoard(grid);
    };
    snapshot.settleGame = [] {
        if (Game* g = Game::instance_.get()) g->SettleClears();
    };
    // The loop lets a landing piece or a scoring clear finish before the last save.
    plat::Application::busy = [] {
        const Game* g = Game::instance_.get();
        return g && g->Busy();
    };
    if (!game) return;
    game->saveGame = [] {
        if (savedata* s = savedata::_instance.get()) s->storelist();
    };
    // Play asks the snapshot to restore the saved board once its new board is built.
    game->restoreSnapshot = [](Game&) {
        savedata* s = savedata::Instance();
        return s && s->loaddata();
    };
}

// Themes -> game and screens: the rotate-by-video face, the shell's background and faces.
void wireThemes(Game* game, ThemeManager& themes) {
    if (game)
        game->showRotateVideoImage = [] {
            if (ThemeManager* m = ThemeManager::Instance()) m->RotateButtonADSImageSeter();
        };
    themes.showShellBackground = [](const std::string& sprite) {
        if (GameManager* shell = GameManager::Instance.get())
            if (plat::SpriteRenderer* bg = shell->mainBgSpriteRenderer.get()) bg->SetSprite(sprite);
    };
    themes.rotateButtonFaces = [](const std::string& free, const std::string& video) {
        if (GameManager* shell = GameManager::Instance.get()) {
            shell->rotateSpriteSimple = free;
            shell->rotateSpriteAd = video;
        }
    };
    themes.soundButtonFaces = [](const Themes& T) {
        SoundManager* sound = SoundManager::Instance.get();
        if (!sound) return;
        sound->soundSprites = {T.soundOnImage, T.soundOffImage};
        sound->musicSprites = {T.musicOnImage, T.MusicOffImage};
        sound->vibSprites = {T.vibOnImage, T.vibOffImage};
        sound->SoundFun();
        sound->MusicFun();
        sound->VibrateFun();
    };
    // The skin is put back after the theme's own background, and its labels recoloured after the
    // theme's colours, both at start and after a pick.
    themes.restored = [] {
        if (GameManager* shell = GameManager::Instance.get()) {
            shell->LoadStartingTheme();
            shell->ChangeUI();
        }
    };
    ThemePicker::redrawAll = [] {
        if (Game* g = Game::instance_.get(); g && g->BoardBuilt()) g->UpdateGamePlay();
        if (GameManager* shell = GameManager::Instance.get()) {
            shell->LoadStartingTheme();
            shell->ChangeUI();
        }
    };
}

// Remote configuration, analytics and the score share's sound. They reach the game through its
// registered instance when they are called, so a value activated after a reload lands in the game
// that runs then, and none once the game is gone.
void wireServices(Game* game) {
    RemoteConfig::service = [] { return &remoteConfigService(); };
    RemoteConfig::applyRotationAllowance = [](int rotatesPerAd) {
        if (Game* g = Game::instance_.get()) g->rotateCounter = rotatesPerAd;
    };
    shell_services::logEvent = [](std::string_view event) { plat::Analytics::logEvent(event); };
    ScoreManager::playButtonTap = [] { shell_sound::ButtonTapSound(); };
    if (game)
        game->rotationAllowance = [] {
            const RemoteConfig* rc = RemoteConfig::Instance.get();
            return rc ? rc->number_of_rotates_per_ad : 0;
        };
}

vantrel::Reward* reward() {
    AdvManager* m = AdvManager::inst.get();
    return m ? m->Reward.get() : nullptr;
}

// The static hooks outlive scenes: connected once, they serve every later scene, and a test that
// put its own listener in place keeps it.
template <class H, class F>
void connectOnce(H& hook, F&& f) {
    if (!hook) hook = std::forward<F>(f);
}

// Game, pieces and screens -> the ad manager. Every call looks the manager up when it is made:
// the manager outlives scene loads, and a scene without one only logs that none is there.
void wireAds(Game* game) {
    connectOnce(Game::showReviveVideo, [] {
        if (vantrel::Reward* r = reward()) r->UserChoseToWatchAd();
        else plat::Log::Warning("ads: no ad manager, so no revive video");
    });
    if (game)
        game->showRotateVideo = [] {
            if (vantrel::Reward* r = reward()) r->UserChoseToWatchAd();
            else plat::Log::Warning("ads: no ad manager, so no rotate video");
        };
    connectOnce(HomeScreenPanel::showDailyRewardVideo, [] {
        if (vantrel::Reward* r = reward()) r->UserChoseToWatchAd();
        else plat::Log::Warning("ads: no ad manager, so no daily video");
    });
    connectOnce(Block::watchRotateVideo, [](std::function<void()> completion) {
        if (GameManager* shell = GameManager::Instance.get()) shell->rewardADSType = RewardADSType::RotateVideoADS;
        if (vantrel::Reward* r = reward()) r->UserChoseToWatchAd(std::move(completion));
        else plat::Log::Warning("ads: no ad manager, so no rotate video");
    });
    connectOnce(Block::paidTurnDone, [] {
        Game* g = Game::instance_.get();
        if (!g) return;
        g->isRotatrion = false;
        g->setRotateButtonClickable(true);
        g->DisableAllRotateSprite();
    });
    connectOnce(Game::showInterstitial, [] {
        AdvManager* m = AdvManager::inst.get();
        if (vantrel::Interstitial* i = m ? m->Interstitial.get() : nullptr) i->_showInterStitial();
        else plat::Log::Warning("ads: no ad manager, so no interstitial");
    });
    connectOnce(shell_services::showBanner, [] {
        AdvManager* m = AdvManager::inst.get();
        if (vantrel::Banner* b = m ? m->Banner.get() : nullptr) b->Show();
    });
    connectOnce(shell_services::requestNativeAd, [] {
        AdvManager* m = AdvManager::inst.get();
        if (NativeADS* n = m ? m->Native.get() : nullptr) n->RequestNativeAd();
        else plat::Log::Warning("ads: no ad manager, so no native advert");
    });
    connectOnce(GameManager::bannerSizeChosen, [](int) {
        AdvManager* m = AdvManager::inst.get();
        if (vantrel::Banner* b = m ? m->Banner.get() : nullptr) b->SizeChosen();
    });
}

}  // namespace

void WireScene(plat::World& world) {
    Game* game = Game::instance_.get();
    wireAds(game);
    GameManager* shell = GameManager::Instance.get();
    wireSound(game, findInScene<SoundManager>(world) != nullptr);
    if (game && shell) wireShell(*game, *shell);
    if (savedata* snapshot = savedata::_instance.get()) wireSnapshot(game, *snapshot);
    if (ThemeManager* themes = ThemeManager::_instance.get()) wireThemes(game, *themes);
    wireServices(game);
    // The headless dump: the game's part first, the shell's chained after it.
    if (game) Game::InstallDump();
    if (shell) shell::InstallShellDump();
}

}  // namespace app
