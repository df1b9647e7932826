/*
 * Fits the design area into the usable part of the window and converts between pixels and world
 * units. setViewport works out the scale ppu_ and the centre pixel cx_, cy_, which the other
 * methods use, so a new usable area or zoom takes effect at the next setViewport call.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/render/reserved_area.h"

namespace plat {

// The view is the window above the reserved strip; y runs down from the window's top, so screen
// points above the strip need no offset.
void Camera::setViewport(float widthPx, float heightPx) {
    vw_ = std::max(1.0f, widthPx);
    vh_ = std::max(1.0f, heightPx - ReservedArea::bottomPx({widthPx, heightPx}));
    PixelRect u{0, 0, vw_, vh_};
    if (usable_.w > 0 && usable_.h > 0) {
        const float x0 = std::clamp(usable_.x, 0.0f, vw_), y0 = std::clamp(usable_.y, 0.0f, vh_);
        const float x1 = std::clamp(usable_.x + usable_.w, x0, vw_), y1 = std::clamp(usable_.y + usable_.h, y0, vh_);
        // A usable area clipped to less than a pixel either way is ignored.
        if (x1 - x0 >= 1 && y1 - y0 >= 1) u = {x0, y0, x1 - x0, y1 - y0};
    }
    const float zoom = zoomFactor > 0 && zoomFactor < 1 ? zoomFactor : 1.0f;
    const float dw = designWidth > 0 ? designWidth : 1, dh = designHeight > 0 ? designHeight : 1;
    // The tighter side decides: a 540 x 960 view gives min(56.25, 60) = 56.25 at zoom 1.
    ppu_ = std::min(u.w / dw, u.h / dh) * zoom;
    cx_ = u.x + u.w * 0.5f;
    cy_ = u.y + u.h * 0.5f;
}

Camera::PixelRect Camera::designRect() const {
    const float w = designWidth * ppu_, h = designHeight * ppu_;
    return {cx_ - w * 0.5f, cy_ - h * 0.5f, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 px) const {
    Vec3 c = gameObject()->transform.position();
    return {c.x + (px.x - cx_) / ppu_, c.y - (px.y - cy_) / ppu_, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = gameObject()->transform.position();
    return {cx_ + (w.x - c.x) * ppu_, cy_ - (w.y - c.y) * ppu_};
}

}  // namespace plat
