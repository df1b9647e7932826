#pragma once
// A graphic drawn with a named sprite, which the renderer resolves once and keeps until the name
// changes.
#include <string>
#include <string_view>

#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"

namespace plat {

class SpriteGraphic : public Graphic {
public:
    std::string sprite;

    void SetSprite(std::string_view name) {
        if (sprite == name) return;
        sprite.assign(name.data(), name.size());
        id_ = -2;
    }

    // Renderer bookkeeping: -2 until the sprite is resolved, then its id (below 0: none).
    SpriteId cachedId() const { return id_; }
    void setCachedId(SpriteId id) { id_ = id; }

private:
    SpriteId id_ = -2;
};

}  // namespace plat
