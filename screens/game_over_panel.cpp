/*
 * Reads the object's own active flag, not its parents' state.
 */
#include "screens/game_over_panel.h"

#include "platform/engine/object.h"

void GameOverPanel::ShowHidePanel() { gameObject()->SetActive(!gameObject()->activeSelf()); }
