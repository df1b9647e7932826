#pragma once
// The screens play two sounds of the sound manager: the button tap and the level start. The
// sound manager is built on its own, so the screens reach it through these two hooks, which it
// installs once (calling whichever manager the scene holds at that moment). Unset hooks play
// nothing.
#include <functional>

namespace shell_sound {

inline std::function<void()> buttonTap;
inline std::function<void()> levelStart;

inline void ButtonTapSound() {
    if (buttonTap) buttonTap();
}
inline void LevelStartSound() {
    if (levelStart) levelStart();
}

}  // namespace shell_sound
