#pragma once
// A named sprite drawn in the world at its object's position, scale and angle. Smaller z is
// nearer; among equal z the higher order is drawn on top, then the later object.
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/render/draw_list.h"

namespace plat {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::white();
    int order = 0;
    // Size in world units at scale 1; zero takes the sprite's own size.
    Vec2 size;

    void SetSprite(std::string_view name) {
        if (sprite == name) return;
        sprite.assign(name.data(), name.size());
        resolvedFor_.clear();
        id_ = -2;
    }
    // Resolved lazily by the renderer; -1 when the sprite does not exist.
    SpriteId cachedId() const { return id_; }
    void setCachedId(SpriteId id) { id_ = id, resolvedFor_ = sprite; }
    bool cacheValid() const { return id_ != -2 && resolvedFor_ == sprite; }

    static void Describe(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color).field("order", &SpriteRenderer::order).field("size", &SpriteRenderer::size);
    }

private:
    SpriteId id_ = -2;
    std::string resolvedFor_;
};

}  // namespace plat
