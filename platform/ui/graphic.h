#pragma once
// Anything drawn on a canvas: an image, a raw image or a text. A graphic with raycastTarget
// catches touches, so nothing beneath it gets them.
#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace plat {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace plat
