#pragma once
// Hides the world pictures behind the board while a full-screen panel covers them, and shows them
// again once none does and the game is on screen.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"

#include "platform/engine/object.h"

class CanvasManager : public plat::Component {
public:
    // ---- Set up in the scene ----
    plat::Ref<plat::Object> gameplaySpriteBG;
    std::vector<plat::Ref<plat::Object>> panels;
    plat::Ref<plat::Object> gameplayPanel;

    static void Describe(plat::TypeBuilder<CanvasManager>& t);

protected:
    void Update() override;
};
