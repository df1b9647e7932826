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
    const float zoom = zoomFactor > 0 && zoomFactor < 1 ? zoomFactor : 1.0f;
    ppu_ = std::min(vw_ / designWidth, vh_ / designHeight) * zoom;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 px) const {
    Vec3 c = gameObject()->transform.position();
    return {c.x + (px.x - vw_ * 0.5f) / ppu_, c.y - (px.y - vh_ * 0.5f) / ppu_, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = gameObject()->transform.position();
    return {vw_ * 0.5f + (w.x - c.x) * ppu_, vh_ * 0.5f - (w.y - c.y) * ppu_};
}

}  // namespace plat
