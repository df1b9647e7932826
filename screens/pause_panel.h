#pragma once
// The pause menu of a game: open and close it, go home (the game is saved and continues at the
// next Play) or restart (the saved game is cleared), or open the theme screen. Leaving always
// reloads the scene, so the next game begins in a fresh one.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

class Game;
class MatrixHandler;
class ScoreManager;

class PausePanel : public plat::Component {
public:
    // ---- Set up in the scene ----
    plat::Ref<plat::Object> pausePanelBtns;
    plat::Ref<plat::Object> themeScreenPanel;
    plat::Ref<Game> game;
    plat::Ref<MatrixHandler> matrixHandler;  // held, not used here
    plat::Ref<ScoreManager> scoreManager;

    void ShowHidePausePanel();
    void ResumeBtn();
    void HomeBtn();
    void RestartBtn();
    void ThemeBtn();

    static void Describe(plat::TypeBuilder<PausePanel>& t);
};
