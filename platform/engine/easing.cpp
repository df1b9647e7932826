/*
 * Maps progress t to an eased value through one closed formula per curve, keeping no state between
 * calls. Input is clamped first, so the formulas see only the open interval and both ends come out
 * exact. Back and elastic curves leave [0, 1] on the way, so callers must tolerate overshoot.
 */
#include "platform/engine/easing.h"

#include <cmath>

namespace plat {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float outBounce(float t) {
    // Since n equals d * d, neighbouring parabolas meet at 1: at t = 1/d the first gives 1, the
    // second 0.25 + 0.75.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // Dips below zero first: t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::OutElastic:
            // At t = 1 this would give about 1.0005; the clamp above returns exactly 1.
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::OutBounce: return outBounce(t);
    }
    return t;
}

}  // namespace plat
