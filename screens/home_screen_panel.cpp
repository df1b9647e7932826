#include "screens/home_screen_panel.h"

#include <exception>
#include <string>

#include "game/game.h"
#include "persistence/savedata.h"
#include "persistence/score_manager.h"
#include "platform/device/clock.h"
#include "platform/device/settings.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/set_active.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_item.h"
#include "screens/game_manager.h"
#include "game/play_area.h"
#include "game/service_seams.h"
#include "screens/sound_seam.h"

void HomeScreenPanel::Describe(plat::TypeBuilder<HomeScreenPanel>& t) {
    t.field("homeScreenPanel", &HomeScreenPanel::homeScreenPanel)
        .field("settingScreenPanel", &HomeScreenPanel::settingScreenPanel)
        .field("gameplayPanel", &HomeScreenPanel::gameplayPanel)
        .field("dailyRewardPanel", &HomeScreenPanel::dailyRewardPanel)
        .field("game", &HomeScreenPanel::game)
        .field("tutorialCanvas", &HomeScreenPanel::tutorialCanvas)
        .field("touchActive", &HomeScreenPanel::touchActive)
        .field("showWithGameplay", &HomeScreenPanel::showWithGameplay)
        .op("PlayGameBtn", &HomeScreenPanel::PlayGameBtn)
        .op("SettingBtn", &HomeScreenPanel::SettingBtn)
        .op("RatingBtn", &HomeScreenPanel::RatingBtn)
        .op("OpenDailyRewardPanel", &HomeScreenPanel::OpenDailyRewardPanel)
        .op("SuperBlock_ADS", &HomeScreenPanel::SuperBlock_ADS)
        .op("DailyPanel_Nothanks", &HomeScreenPanel::DailyPanel_Nothanks);
}

Game* HomeScreenPanel::controller() const {
    if (Game* g = game.get()) return g;
    return Game::Instance();
}

void HomeScreenPanel::PlayGameBtn() {
    shell_sound::LevelStartSound();
    shell_services::LogEvent("PlayButtonClick");
    Game* g = controller();

    if (Game::GameStatus == 0) {
        // The very first game: the tutorial plays over it and hands the board over when it ends.
        plat::SetActive(tutorialCanvas, true);
        Game::GameStatus = 1;
        shell::SetPlayAreaTouch(touchActive, false);
        if (savedata* s = savedata::Instance()) s->ResetListDataByZero();
        ScoreManager::currentScore = 0;
        ScoreManager::FirstTime = "Second";
        if (GameManager* gm = GameManager::Instance.get()) gm->count = 0;
        if (ScoreManager* sm = ScoreManager::_instance.get()) sm->count = 0;
        if (g) g->rotateCounter = 0;
    }

    // Read before the board is built: the flag belongs to the previous run, whatever the start of
    // the new game does with it.
    const int revive = Game::revivePnaelData;
    if (g) {
        // This button restores the saved board itself, after the screens have switched, so the
        // controller starts without its own restore and the board is restored once.
        g->StartBoard(false);
    }

    plat::SetActive(gameplayPanel, true);
    for (const auto& o : showWithGameplay) plat::SetActive(o, true);
    plat::SetActive(homeScreenPanel, false);

    if (revive == 0) {
        savedata* s = savedata::Instance();
        // A board saved while the no-moves message was showing must end the game again.
        if (s && s->loaddata() && g) g->OnSavedBoardRestored();
    } else if (revive == 1) {
        // The app was left on the revive offer: that game is over and its board is not restored.
        ScoreManager::currentScore = 0;
        if (ScoreManager* sm = ScoreManager::_instance.get(); sm && sm->gamePlayCurrentScoreTxt)
            sm->gamePlayCurrentScoreTxt->setText(std::to_string(static_cast<int>(ScoreManager::currentScore)));
        Game::revivePnaelData = 0;
    }
}

void HomeScreenPanel::SettingBtn() { plat::SetActive(settingScreenPanel, true); }

void HomeScreenPanel::RatingBtn() {
    if (Game* g = controller()) plat::SetActive(g->rateUsPanel, false);
    isratedone = 1;
    shell_sound::ButtonTapSound();
    shell_services::LogEvent("RateGame");
    plat::Application::OpenURL(plat::AppSettings::current().storePageUrl());
}

// ---- Daily reward ----

void HomeScreenPanel::Start() {
    // The home screen is what every scene load opens on, and the only way back to it is a reload,
    // so one check per scene is one check each time the home screen is shown.
    StartCoroutine(CheckDailyRewardOnceHomeShows());
}

plat::Routine HomeScreenPanel::CheckDailyRewardOnceHomeShows() {
    // On a cold start the splash covers the home screen for its first seconds: the offer waits
    // for it to lift so that the player sees the card arrive. Waiting at least one frame also lets
    // the shell's start-up show the splash first, whichever component starts first.
    co_await plat::WaitUntil([] {
        GameManager* shell = GameManager::Instance.get();
        return !shell || !shell->splashScreen || !shell->splashScreen->activeInHierarchy();
    });
    // A player who pressed Play in the meantime has left the home screen; the day stays
    // unconsidered until the home screen shows again.
    if (homeScreenPanel && !homeScreenPanel->activeInHierarchy()) co_return;
    OpenDailyRewardPanel();
}

plat::Object* HomeScreenPanel::dailyPanel() const {
    if (plat::Object* o = dailyRewardPanel.get()) return o;
    if (GameManager* shell = GameManager::Instance.get()) return shell->dailyRewardPanel.get();
    return nullptr;
}

void HomeScreenPanel::OpenDailyRewardPanel() {
    const std::string today = plat::Clock::todayText();
    const std::string last = DailyReward.get();
    if (last.empty()) {
        // The very first day brings no offer; it only starts the count.
        DailyReward = today;
        return;
    }
    // Any other date, earlier ones too: a clock set back is a new day as far as the offer goes.
    if (last == today) return;
    if (plat::Object* p = dailyPanel()) p->SetActive(true);
    // Recorded as the panel opens, so declining the offer uses up the day as well.
    DailyReward = today;
}

void HomeScreenPanel::SuperBlock_ADS() {
    try {
        if (showDailyRewardVideo)
            showDailyRewardVideo();
        else
            plat::Log::Warning("SuperBlock_ADS: no rewarded video layer, so no video can be watched; the daily offer stays open");
    } catch (const std::exception& e) {
        plat::Log::Warning(std::string("SuperBlock_ADS: the video request failed: ") + e.what());
    } catch (...) {
        plat::Log::Warning("SuperBlock_ADS: the video request failed");
    }
    // Set after the request on purpose: the grant reads the kind only when the reward arrives,
    // which is always after the video has played. Set even when the request failed, so a video
    // that did start still pays out the right reward.
    if (GameManager* shell = GameManager::Instance.get()) shell->rewardADSType = GameManager::RewardADSType::DailyRewardADS;
}

void HomeScreenPanel::DailyPanel_Nothanks() {
    if (plat::Object* p = dailyPanel()) p->SetActive(false);
}
