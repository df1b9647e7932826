// The end of a game as the player sees it: a short no-moves message, then one offer per game to
// carry on for a rewarded video, then the game-over screen. Every third offer may also bring up
// the rating prompt. A game that reached this point stays locked: the play area ignores touches
// until a revive video hands the board back, or the player leaves through Home or Restart.
#include <string>

#include "game/game.h"
#include "persistence/savedata.h"
#include "persistence/score_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/set_active.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"
#include "game/play_area.h"
#include "game/service_seams.h"

namespace {

void lockBoard() { shell::SetPlayAreaTouch(plat::Ref<plat::TouchItem>(), false); }

}  // namespace

void Game::GameOver() {
    if (gameOverRunning) {
        plat::Log::Info("GameOver: the game-over flow is already running");
        return;
    }
    gameOverRunning = true;
    plat::SetActive(panel, true);
    if (isSecondTimeGameOver) {
        // The revive of this game is spent: straight on to the game-over screen.
        isSecondTimeGameOver = false;
        plat::SetActive(messagePanel, true);
        StartCoroutine(invokeSimpleSkip());
    } else {
        rateus = rateus + 1;
        StartCoroutine(CallReviePanel());
    }
    lockBoard();
}

plat::Routine Game::CallReviePanel() {
    plat::SetActive(messagePanel, true);
    co_await plat::WaitForSeconds(kMessageSeconds);
    plat::SetActive(messagePanel, false);
    RevivePanelOn();
}

plat::Routine Game::invokeSimpleSkip() {
    plat::SetActive(messagePanel, true);
    co_await plat::WaitForSeconds(kSecondMessageSeconds);
    Invoke("SkipButton", kSecondSkipDelay);
}

void Game::RevivePanelOn() {
    plat::SetActive(messagePanel, false);
    plat::SetActive(revivePanel, true);
    revivePnaelData = 1;
}

void Game::ReviveButton() {
    // The single cells are dealt before any video plays; a video that never comes leaves them.
    CreateReviveBlock();
    shell_services::LogEvent("WatchedRewardedVideo");
    rewardKindChosen(RewardADSType::ReviveVideoADS);
    if (showReviveVideo)
        showReviveVideo();
    else
        plat::Log::Warning("ReviveButton: no rewarded video layer, so no video can be watched; the revive offer stays open");
    isSecondTimeGameOver = true;
}

void Game::RevivePanelOff() {
    // Play goes on: the overlay goes with the offer, and the next no-fit starts a new flow.
    plat::SetActive(revivePanel, false);
    plat::SetActive(panel, false);
    revivePnaelData = 0;
    gameOverRunning = false;
}

void Game::SkipButton() {
    // The finished game must not come back at the next Play.
    if (savedata* snapshot = savedata::Instance()) snapshot->ResetListDataByZero();
    plat::SetActive(messagePanel, false);
    if (showInterstitial)
        showInterstitial();
    else
        plat::Log::Info("SkipButton: no interstitial layer; on to the game-over screen");
    plat::SetActive(revivePanel, false);
    plat::SetActive(gameOverPanel, true);

    const int finalScore = ScoreManager::currentScore;
    if (ScoreManager* keeper = scoreManager ? scoreManager.get() : ScoreManager::_instance.get()) {
        keeper->tempCurrentScore = finalScore;
        // The label normally follows every point, but a run that began by zeroing a stale score
        // (Play after leaving on the offer) may not have scored since; show the final figure.
        if (keeper->gameOverCurrentScoreTxt) keeper->gameOverCurrentScoreTxt->setText(std::to_string(finalScore));
    }
    ScoreManager::currentScore = 0;
    ScoreManager::FirstTime = "Second";
    revivePnaelData = 0;
    lockBoard();
}

// Both counters live in the store, so there is nothing to load beyond what checkRateUs reads.
void Game::LoadDefaultRateUsData() { checkRateUs(); }

void Game::checkRateUs() {
    if (isratedone != 0 || rateus < kOffersBeforeRating) return;
    plat::SetActive(rateUsPanel, true);
    rateus = 0;
}

void Game::RateUsLater() {
    // The counters stay as they are: three more offers bring the prompt back.
    plat::SetActive(rateUsPanel, false);
}
