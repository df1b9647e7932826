#pragma once
// The main camera: shows the 9.6 x 16 design area whole, letterboxed to any window shape, and
// converts between window pixels (y down) and world units (y up). The design area is fitted into
// the usable part of the window (what notches, rounded corners and a banner leave), and the rest
// of the window still shows the world around it.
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

    struct PixelRect {
        float x = 0, y = 0, w = 0, h = 0;  // window pixels, y down
    };

    // The window's size; the view leaves out the strip kept free at the bottom (ReservedArea).
    void setViewport(float widthPx, float heightPx);
    // The part of the window the design area must fit in; an empty rectangle means the whole
    // window. Kept across setViewport calls; clipped to the window.
    void setUsableArea(PixelRect usable) { usable_ = usable; }
    // Where the design area is drawn, in window pixels (y down).
    PixelRect designRect() const;
    float viewportWidth() const { return vw_; }
    float viewportHeight() const { return vh_; }
    float pixelsPerUnit() const { return ppu_; }
    // Visible world height, like an orthographic size times two.
    float visibleHeight() const { return vh_ / ppu_; }
    float visibleWidth() const { return vw_ / ppu_; }
    // The world point at the middle of the window (the camera's own position when nothing is cut off).
    Vec3 visibleCentre() const { return ScreenToWorldPoint({vw_ * 0.5f, vh_ * 0.5f}); }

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
    float cx_ = 270, cy_ = 480;  // window pixel at the camera's position
    PixelRect usable_;
};

}  // namespace plat
