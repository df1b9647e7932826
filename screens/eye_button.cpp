/*
 * Turns each change of the button's pressed state into one press or release call, then sets the
 * panel from it.
 */
#include "screens/eye_button.h"

#include "platform/ui/button.h"

void EyeButton::Update() {
    if (const auto* b = gameObject()->GetComponent<plat::Button>(); b && b->pressed != seenPressed_) {
        seenPressed_ = b->pressed;
        if (seenPressed_)
            OnPointerDown();
        else
            OnPointerUp();
    }
    if (gameOverPanel) gameOverPanel->SetActive(!buttonPressed);
}
