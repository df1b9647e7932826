#pragma once
// A UI rectangle anchored inside its parent's rectangle, in canvas units (the 720 x 1440
// reference), y up as in the world. The object's transform scale and z angle still apply, so
// tweens work on UI as on sprites.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/vec.h"

namespace plat {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Rectangle in the parent's space given the parent's rectangle.
    RectF layout(const RectF& parent) const;

    static void Describe(TypeBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }
};

inline RectF RectTransform::layout(const RectF& p) const {
    float x0 = p.x + p.w * anchorMin.x, x1 = p.x + p.w * anchorMax.x;
    float y0 = p.y + p.h * anchorMin.y, y1 = p.y + p.h * anchorMax.y;
    float w = (x1 - x0) + sizeDelta.x, h = (y1 - y0) + sizeDelta.y;
    float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
    float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace plat
