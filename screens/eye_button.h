#pragma once
// The eye button of the game-over screen: while it is held the game-over panel hides, so the
// player can look at the final board; releasing it brings the panel back.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

class EyeButton : public plat::Component {
public:
    plat::Ref<plat::Object> gameOverPanel;
    bool buttonPressed = false;

    void OnPointerDown() { buttonPressed = true; }
    void OnPointerUp() { buttonPressed = false; }

    static void Describe(plat::TypeBuilder<EyeButton>& t) {
        t.field("gameOverPanel", &EyeButton::gameOverPanel)
            .field("buttonPressed", &EyeButton::buttonPressed)
            .op("OnPointerDown", &EyeButton::OnPointerDown)
            .op("OnPointerUp", &EyeButton::OnPointerUp);
    }

protected:
    // A button on the same object reports the press and the release (the UI delivers clicks,
    // not pointer-down and pointer-up, so the holding is read from the button each frame).
    void Update() override;

private:
    bool seenPressed_ = false;
};
