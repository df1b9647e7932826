/*
 * Each animation-end handler either activates the next panel or ends the tutorial; the third and
 * fourth handlers both end it through the same Finish.
 */
#include "screens/tutorial_manager.h"

#include "game/play_area.h"

void TutorialManager::FirstPanelAimEnd() {
    if (secondPanel) secondPanel->SetActive(true);
}

void TutorialManager::SecondPanelAimEnd() {
    if (thardPanel) thardPanel->SetActive(true);
}

void TutorialManager::ThardPanelAimEnd() { Finish(); }

void TutorialManager::FourthPanelAimEnd() { Finish(); }

void TutorialManager::Finish() {
    if (tutorialCanvas) tutorialCanvas->SetActive(false);
    shell::SetPlayAreaTouch(touchActive, true);
}
