#pragma once
// A touchable area in the world (the play area): a press inside it sends its press listeners;
// the release of that same press sends the release listeners, wherever the finger is then.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/listener.h"
#include "platform/engine/vec.h"

namespace plat {

class TouchItem : public Component {
public:
    Vec2 size{9.6f, 16};  // world units, centred on the object
    std::vector<Listener> onPress;
    std::vector<Listener> onRelease;
    bool held = false;

    bool contains(Vec3 world) const;

    static void Describe(TypeBuilder<TouchItem>& t) {
        t.field("size", &TouchItem::size).field("onPress", &TouchItem::onPress).field("onRelease", &TouchItem::onRelease);
    }
};

}  // namespace plat
