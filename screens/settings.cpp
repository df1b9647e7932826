/*
 * Flips its own object's active flag, so the same operation opens and closes it.
 */
#include "screens/settings.h"

#include "platform/engine/object.h"
#include "screens/sound_seam.h"

void Settings::ShowHideSettingsPanel() {
    shell_sound::ButtonTapSound();
    gameObject()->SetActive(!gameObject()->activeSelf());
}
