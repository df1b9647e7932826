#pragma once
// A screen-space canvas scaled from a reference resolution: the match weight blends between
// fitting the width (0) and the height (1), on a logarithmic scale.
#include <cmath>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/vec.h"

namespace plat {

class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1440};
    float match = 0.5f;
    int sortOrder = 0;
    // A canvas of the platform's own (adverts, toasts) spans the whole window; the game's
    // canvases stop above the strip kept free at the bottom.
    bool fullWindow = false;
    // The canvas spans the camera's design area instead of the window and scales with the board,
    // so what sits around the board keeps its place beside it at any window shape. Its reference
    // width is the design area's width; its height follows the design area's shape.
    bool fitDesignArea = false;

    float scaleFactor(float widthPx, float heightPx) const {
        float lw = std::log2(widthPx / referenceResolution.x), lh = std::log2(heightPx / referenceResolution.y);
        return std::exp2(lw + (lh - lw) * match);
    }

    static void Describe(TypeBuilder<Canvas>& t) {
        t.field("referenceResolution", &Canvas::referenceResolution).field("match", &Canvas::match).field("sortOrder", &Canvas::sortOrder)
            .field("fullWindow", &Canvas::fullWindow).field("fitDesignArea", &Canvas::fitDesignArea);
    }
};

}  // namespace plat
