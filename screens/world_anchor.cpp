/*
 * Recomputes a rectangle's anchors at start and on every update by projecting a world point to the
 * screen and dividing by the size of the area its canvas spans.
 */
#include "screens/world_anchor.h"

#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

void WorldAnchor::Place() {
    const plat::Camera* cam = plat::Camera::main.get();
    auto* rt = gameObject()->GetComponent<plat::RectTransform>();
    if (!cam || !rt || cam->viewportWidth() <= 0 || cam->viewportHeight() <= 0) return;
    const plat::Vec2 px = cam->WorldToScreenPoint(worldPoint);
    // A canvas that spans the design area measures its anchors in it; any other spans the view.
    bool inDesignArea = false;
    for (const plat::Object* o = gameObject(); o; o = o->parent())
        if (const plat::Canvas* c = o->GetComponent<plat::Canvas>()) {
            inDesignArea = c->fitDesignArea;
            break;
        }
    const plat::Camera::PixelRect d = cam->designRect();
    // The vertical share is flipped, since anchors count upwards: in an 800 by 600 view, pixel
    // (200, 150) gives (0.25, 0.75).
    const plat::Vec2 a = inDesignArea && d.w > 0 && d.h > 0
                             ? plat::Vec2{(px.x - d.x) / d.w, 1.0f - (px.y - d.y) / d.h}
                             : plat::Vec2{px.x / cam->viewportWidth(), 1.0f - px.y / cam->viewportHeight()};
    // Equal anchors make a single point, so the parent's size does not stretch the rectangle.
    rt->anchorMin = a;
    rt->anchorMax = a;
}
