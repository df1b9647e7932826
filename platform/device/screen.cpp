/*
 * Answers every question about the display from one of three sources, tried in order: an override,
 * the attached host, a fixed fallback. Each override has its own flag, so a test can replace the
 * size alone and still read the dpi and insets from the host. safeArea() builds on width() and
 * height(), so an overridden size also bounds insets that come from the host.
 */
#include "platform/device/screen.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {
constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1440;
}  // namespace

Screen::Overrides Screen::over_;

int Screen::width() {
    if (over_.size) return over_.w;
    if (host_ == nullptr) return kReferenceWidth;
    return static_cast<int>(std::lround(host_->displayPixels().x));
}

int Screen::height() {
    if (over_.size) return over_.h;
    if (host_ == nullptr) return kReferenceHeight;
    return static_cast<int>(std::lround(host_->displayPixels().y));
}

float Screen::dpi() {
    const float d = over_.dpi ? over_.dotsPerInch : host_ != nullptr ? host_->dpi() : 0.0f;
    // A NaN, infinite or negative reading becomes 0, the same answer as a display that reports
    // nothing.
    return std::isfinite(d) && d > 0 ? d : 0.0f;
}

RectF Screen::safeArea() {
    const float w = static_cast<float>(std::max(0, width())), h = static_cast<float>(std::max(0, height()));
    ScreenInsets in = over_.insets ? over_.safeInsets : host_ != nullptr ? host_->safeInsets() : ScreenInsets{};
    auto clampEdge = [](float v, float limit) { return std::isfinite(v) ? std::clamp(v, 0.0f, limit) : 0.0f; };
    // The left edge is served first and the right gets only what remains, so the width cannot go
    // negative: on a 720 wide screen, insets of 500 and 400 become 500 and 220, leaving 0.
    const float left = clampEdge(in.left, w), right = clampEdge(in.right, w - left);
    const float bottom = clampEdge(in.bottom, h), top = clampEdge(in.top, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

RuntimePlatform Screen::platform() {
    if (over_.platform) return over_.kind;
    if (host_ != nullptr) return host_->platform();
    return RuntimePlatform::Desktop;
}

const char* Screen::platformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Desktop: return "Desktop";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::Web: return "Web";
    }
    return "Unknown";
}

void Screen::overrideSize(int w, int h) {
    over_.size = true;
    over_.w = w;
    over_.h = h;
}

void Screen::overrideDpi(float dpi) {
    over_.dpi = true;
    over_.dotsPerInch = dpi;
}

void Screen::overrideInsets(ScreenInsets insets) {
    over_.insets = true;
    over_.safeInsets = insets;
}

void Screen::overridePlatform(RuntimePlatform p) {
    over_.platform = true;
    over_.kind = p;
}

void Screen::clearOverrides() {
    over_ = Overrides{};
}

}  // namespace plat
