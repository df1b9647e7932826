#pragma once
// For players who ask for less motion (a stored setting): the splash, the slides and the shrinks
// are cut to a blink. Everything that animates asks here how long it may take.
#include <algorithm>

#include "platform/store/prefs.h"

struct Motion {
    // 0: full motion; any other value: reduced.
    static inline const plat::PrefInt ReducedMotion{"ReducedMotion", 0};
    // Long enough to see that something moved, too short to sway anyone.
    static constexpr float kReducedSeconds = 0.1f;

    static bool reduced() { return ReducedMotion.get() != 0; }
    static float seconds(float normal, float reducedTo = kReducedSeconds) {
        return reduced() ? std::min(normal, reducedTo) : normal;
    }
};
