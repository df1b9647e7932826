/*
 * Sizes the sprite to cover the camera's view plus the margin and centres it there; Fit runs at
 * start and on every update, so it follows window changes.
 */
#include "themes/background_cover.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

plat::Vec2 BackgroundCover::CoverSize(float visibleW, float visibleH, float aspect, float margin) {
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(aspect > 0)) aspect = 1;
    const float w = visibleW + 2 * margin, h = visibleH + 2 * margin;
    // For 4 x 16 at aspect 0.5 without margin, max(4, 8) gives 8, and the height follows as 16.
    const float width = std::max(w, h * aspect);
    return {width, width / aspect};
}

void BackgroundCover::Fit() {
    plat::Camera* cam = plat::Camera::main.get();
    plat::SpriteRenderer* sr = gameObject()->GetComponent<plat::SpriteRenderer>();
    if (!cam || !sr) return;
    const plat::Vec2 s = CoverSize(cam->visibleWidth(), cam->visibleHeight(), aspect, margin);
    if (sr->size.x != s.x || sr->size.y != s.y) sr->size = s;
    // The camera is the world's centre of view; the picture stays behind it at its own depth.
    const plat::Vec3 camPos = cam->gameObject()->transform.position();
    plat::Vec3 p = gameObject()->transform.position();
    if (p.x != camPos.x || p.y != camPos.y) {
        p.x = camPos.x, p.y = camPos.y;
        gameObject()->transform.setPosition(p);
    }
}
