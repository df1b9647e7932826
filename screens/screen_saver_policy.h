#pragma once
// Keeps the screen awake only while a game is being played: on the home screen, in the pause
// menu or at the end of a game nothing moves, so the system's screensaver may run.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

class ScreenSaverPolicy : public plat::Component {
public:
    plat::Ref<plat::Object> gameplayPanel;
    // Shown over the game, any of these means the game is not being played.
    std::vector<plat::Ref<plat::Object>> idleOverlays;

    static void Describe(plat::TypeBuilder<ScreenSaverPolicy>& t) {
        t.field("gameplayPanel", &ScreenSaverPolicy::gameplayPanel).field("idleOverlays", &ScreenSaverPolicy::idleOverlays);
    }

protected:
    void Update() override;
    void OnDestroy() override;
};
