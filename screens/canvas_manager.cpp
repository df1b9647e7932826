/*
 * Walks the panels in order, switching the background off at the first active one and stopping
 * there; an inactive panel lets it come back on while the game panel is active.
 */
#include "screens/canvas_manager.h"

#include "platform/engine/object.h"

void CanvasManager::Describe(plat::TypeBuilder<CanvasManager>& t) {
    t.field("gameplaySpriteBG", &CanvasManager::gameplaySpriteBG)
        .field("panels", &CanvasManager::panels)
        .field("gameplayPanel", &CanvasManager::gameplayPanel);
}

void CanvasManager::Update() {
    plat::Object* bg = gameplaySpriteBG.get();
    if (!bg) return;
    const plat::Object* game = gameplayPanel.get();
    for (const auto& ref : panels) {
        const plat::Object* panel = ref.get();
        // An empty reference neither hides nor shows the background.
        if (!panel) continue;
        // A panel under an inactive parent counts as hidden, even if its own flag is on.
        if (panel->activeInHierarchy()) {
            if (bg->activeSelf()) bg->SetActive(false);
            return;
        }
        if (game && game->activeInHierarchy() && !bg->activeSelf()) bg->SetActive(true);
    }
}
