#include "screens/world_anchor.h"

#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

void WorldAnchor::Place() {
    const plat::Camera* cam = plat::Camera::main.get();
    auto* rt = gameObject()->GetComponent<plat::RectTransform>();
    if (!cam || !rt || cam->viewportWidth() <= 0 || cam->viewportHeight() <= 0) return;
    const plat::Vec2 px = cam->WorldToScreenPoint(worldPoint);
    const plat::Vec2 a{px.x / cam->viewportWidth(), 1.0f - px.y / cam->viewportHeight()};
    rt->anchorMin = a;
    rt->anchorMax = a;
}
