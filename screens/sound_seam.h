#pragma once
// The screens play two sounds of the sound manager: the button tap and the level start. The
// composition root connects these to the scene's sound manager (calling whichever manager the
// scene holds at that moment); a scene without one leaves them unconnected, and a call then logs
// one line naming the hook.
#include "platform/engine/hook.h"

namespace shell_sound {

inline plat::Hook<void()> buttonTap{"shell_sound.buttonTap"};
inline plat::Hook<void()> levelStart{"shell_sound.levelStart"};

inline void ButtonTapSound() { buttonTap(); }
inline void LevelStartSound() { levelStart(); }

}  // namespace shell_sound
