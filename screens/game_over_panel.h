#pragma once
// The game-over screen: flips the panel it sits on. Nothing in the game calls it; the screen is
// left through the pause menu's Home and Restart.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"

class GameOverPanel : public plat::Component {
public:
    void ShowHidePanel();

    static void Describe(plat::TypeBuilder<GameOverPanel>& t) { t.op("ShowHidePanel", &GameOverPanel::ShowHidePanel); }
};
