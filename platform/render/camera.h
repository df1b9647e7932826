#pragma once
// The main camera: shows the 9.6 x 16 design area whole, letterboxed to any window shape, and
// converts between window pixels (y down) and world units (y up).
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/vec.h"

namespace plat {

class Camera : public Component {
public:
    static inline Ref<Camera> main;

    float designWidth = 9.6f;
    float designHeight = 16.0f;
    Color background{0, 0, 0, 1};
    // Below 1 the design area shrinks inside the window (a tablet then sees the board at a phone's
    // size); it never grows past the window, so the design area stays wholly visible.
    float zoomFactor = 1.0f;

    // The window's size; the view leaves out the strip kept free at the bottom (ReservedArea).
    void setViewport(float widthPx, float heightPx);
    float viewportWidth() const { return vw_; }
    float viewportHeight() const { return vh_; }
    float pixelsPerUnit() const { return ppu_; }
    // Visible world height, like an orthographic size times two.
    float visibleHeight() const { return vh_ / ppu_; }
    float visibleWidth() const { return vw_ / ppu_; }

    Vec3 ScreenToWorldPoint(Vec2 px) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

    static void Describe(TypeBuilder<Camera>& t) {
        t.field("designWidth", &Camera::designWidth).field("designHeight", &Camera::designHeight).field("background", &Camera::background)
            .field("zoomFactor", &Camera::zoomFactor);
    }

protected:
    void Awake() override { main = Ref<Camera>(this); }

private:
    float vw_ = 540, vh_ = 960, ppu_ = 60;
};

}  // namespace plat
