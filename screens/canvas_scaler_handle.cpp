#include "screens/canvas_scaler_handle.h"

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/engine/log.h"
#include "platform/render/reserved_area.h"

void canvasScalerHandle::Describe(plat::TypeBuilder<canvasScalerHandle>& t) {
    t.field("resWidht", &canvasScalerHandle::resWidht)
        .field("resHeight", &canvasScalerHandle::resHeight)
        .field("match", &canvasScalerHandle::match)
        .field("Panels", &canvasScalerHandle::Panels);
}

void canvasScalerHandle::SetAnchors(plat::Vec2 min, plat::Vec2 max) {
    for (const auto& panel : Panels)
        if (plat::RectTransform* rt = panel.get()) {
            rt->anchorMin = min;
            rt->anchorMax = max;
        }
}

void canvasScalerHandle::ApplySafeArea() {
    const int w = plat::Screen::width(), h = plat::Screen::height();
    const plat::RectF safe = plat::Screen::safeArea();
    const bool sameScreen = w == width && h == height;
    if (sameScreen && safe.x == LastSafeArea.x && safe.y == LastSafeArea.y && safe.w == LastSafeArea.w &&
        safe.h == LastSafeArea.h)
        return;
    width = w;
    height = h;
    LastSafeArea = safe;
    // A screen of no size (a minimised window, a broken display) has no fractions to take: the
    // panels keep the whole canvas, said once until a real size comes back.
    if (w <= 0 || h <= 0 || safe.w <= 0 || safe.h <= 0) {
        if (!warnedEmpty_)
            plat::Log::Warning("canvasScalerHandle: the screen is " + std::to_string(w) + " x " + std::to_string(h) +
                               " with no safe area; the panels keep the whole canvas");
        warnedEmpty_ = true;
        SetAnchors({0, 0}, {1, 1});
        return;
    }
    warnedEmpty_ = false;
    // The canvases stop above the strip kept free for a banner, so the fractions are of what is left.
    const float strip = plat::ReservedArea::bottomPx({static_cast<float>(w), static_cast<float>(h)});
    const float canvasH = std::max(1.0f, static_cast<float>(h) - strip);
    const float y0 = std::max(0.0f, safe.y - strip), y1 = std::max(y0, safe.y + safe.h - strip);
    SetAnchors({safe.x / static_cast<float>(w), std::min(1.0f, y0 / canvasH)},
               {(safe.x + safe.w) / static_cast<float>(w), std::min(1.0f, y1 / canvasH)});
}
