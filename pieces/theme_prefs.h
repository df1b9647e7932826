#pragma once
// The two stored theme names. Declared here, under every reader: the pieces draw in
// "CurentThemes_2", the board scales its cells by "Themes", and the theme manager writes both.
#include "platform/store/prefs.h"

namespace theme_prefs {

// The theme restored at start-up.
inline const plat::PrefText Themes{"Themes", "Blue"};
// The theme the board, the pieces and the board frame are drawn in.
inline const plat::PrefText CurentThemes_2{"CurentThemes_2", "Classic"};

}  // namespace theme_prefs
