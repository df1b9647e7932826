/*
 * Works the pause menu by flipping panels and, on leaving, by settling the saved game before scene
 * 0 is loaded. Home and Restart share one order: first the store, then the load, then the counters
 * kept outside this component. The two differ in what they do to the store and in that only
 * Restart clears the current score and the rotate counter.
 */
#include "screens/pause_panel.h"

#include <exception>

#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "persistence/savedata.h"
#include "persistence/score_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "screens/game_manager.h"
#include "game/service_seams.h"
#include "screens/sound_seam.h"

void PausePanel::Describe(plat::TypeBuilder<PausePanel>& t) {
    t.field("pausePanelBtns", &PausePanel::pausePanelBtns)
        .field("themeScreenPanel", &PausePanel::themeScreenPanel)
        .field("game", &PausePanel::game)
        .field("matrixHandler", &PausePanel::matrixHandler)
        .field("scoreManager", &PausePanel::scoreManager)
        .op("ShowHidePausePanel", &PausePanel::ShowHidePausePanel)
        .op("ResumeBtn", &PausePanel::ResumeBtn)
        .op("HomeBtn", &PausePanel::HomeBtn)
        .op("RestartBtn", &PausePanel::RestartBtn)
        .op("ThemeBtn", &PausePanel::ThemeBtn);
}

void PausePanel::ShowHidePausePanel() {
    shell_sound::ButtonTapSound();
    if (!pausePanelBtns) return;
    // Decided by the panel's own flag, so one operation serves both the opening and the closing
    // control.
    if (!pausePanelBtns->activeSelf()) {
        // The menu opens whatever the banner does.
        try {
            shell_services::showBanner();
        } catch (...) {
        }
        pausePanelBtns->SetActive(true);
    } else {
        pausePanelBtns->SetActive(false);
    }
}

// Sets the state instead of flipping it, so a second press leaves the menu closed.
void PausePanel::ResumeBtn() {
    if (pausePanelBtns) pausePanelBtns->SetActive(false);
}

void PausePanel::HomeBtn() {
    // Stored before the load, while the scene holding the game is still the current one.
    if (savedata* s = savedata::Instance()) s->storelist();
    shell_sound::ButtonTapSound();
    plat::World::current()->LoadScene(0);
    if (GameManager* gm = GameManager::Instance.get()) gm->count = 0;
    ScoreManager::FirstTime = "Second";
}

void PausePanel::RestartBtn() {
    if (savedata* s = savedata::Instance()) s->ResetListDataByZero();
    shell_sound::ButtonTapSound();
    ScoreManager::currentScore = 0;
    plat::World::current()->LoadScene(0);
    if (GameManager* gm = GameManager::Instance.get()) gm->count = 0;
    ScoreManager::FirstTime = "Second";
    shell_services::requestNativeAd();
    // The game wired in the scene comes first; the shared instance stands in when that reference
    // is empty.
    if (Game* g = game ? game.get() : Game::instance_.get()) g->rotateCounter = 0;
}

void PausePanel::ThemeBtn() {
    shell_sound::ButtonTapSound();
    if (themeScreenPanel)
        themeScreenPanel->SetActive(true);
    else
        plat::Log::Warning("PausePanel: no theme screen in this scene");
}
