/*
 * Works out banner sizes from the window. The two full-width factories read the window at the
 * moment of the call and fix a height in dp; pixels() later scales that to whichever window it is
 * given, so a size made before a rotation keeps its old height.
 */
#include "platform/online/ad_types.h"

#include <algorithm>
#include <cmath>

#include "platform/render/reserved_area.h"
#include "platform/ui/scene_renderer.h"

namespace plat {

SizeF adWindowSize() {
    if (RenderBackend* b = SceneRenderer::backend()) return b->outputSize();
    return {540, 960};
}

const char* toString(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
        case AdFormat::Native: return "native";
    }
    return "?";
}

AdSize AdSize::SmartBanner() {
    const SizeF w = adWindowSize();
    const float dpWide = w.w / ReservedArea::pixelsPerDp(w);
    // Landscape is tested first, so a wide tablet on its side gets 32, not 90.
    const float h = w.w > w.h ? 32.0f : (dpWide >= 600 ? 90.0f : 50.0f);
    return {Kind::Smart, dpWide, h};
}

AdSize AdSize::FullWidthAdaptive() {
    // Taller on wider screens, within what a banner may take: about 15 % of the width, 50 to 90.
    const SizeF w = adWindowSize();
    const float dpWide = w.w / ReservedArea::pixelsPerDp(w);
    const float cap = w.w > w.h ? 60.0f : 90.0f;
    // In portrait 360 dp gives 54, 300 dp gives 45 raised to 50, and 800 dp gives 120 cut to 90.
    return {Kind::Adaptive, dpWide, std::clamp(std::round(dpWide * 0.15f), 50.0f, cap)};
}

SizeF AdSize::pixels(SizeF window) const {
    const float k = ReservedArea::pixelsPerDp(window);
    // A fixed-width banner is narrowed to the window if it would stick out.
    const float w = fullWidth() ? window.w : std::min(window.w, std::round(widthDp * k));
    return {w, std::round(heightDp * k)};
}

std::string AdSize::describe() const {
    switch (kind) {
        case Kind::Standard: return "320x50";
        case Kind::MediumRectangle: return "250x250";
        case Kind::Smart: return "smart";
        case Kind::Adaptive: return "adaptive";
    }
    return "?";
}

}  // namespace plat
