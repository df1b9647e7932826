#pragma once
// Easing curves as pure functions of t in [0, 1].
#include <cstdint>

namespace plat {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

float evaluate(Ease ease, float t);

}  // namespace plat
