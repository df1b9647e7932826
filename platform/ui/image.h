#pragma once
#include <string>

#include "platform/engine/component_type.h"
#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_graphic.h"

namespace plat {

// A sprite stretched over its rectangle (or fitted inside it, keeping its shape).
class Image : public SpriteGraphic {
public:
    bool preserveAspect = false;
    // Portion shown, as a radial or horizontal fill would; 1 shows all.
    float fillAmount = 1;

    static void Describe(TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite)
            .field("color", &Image::color)
            .field("raycastTarget", &Image::raycastTarget)
            .field("preserveAspect", &Image::preserveAspect)
            .field("fillAmount", &Image::fillAmount);
    }
};

// A texture from a file (a screenshot, say).
class RawImage : public Graphic {
public:
    std::string texturePath;
    void SetTexture(std::string path) {
        texturePath = std::move(path);
        dirty_ = true;
    }
    bool dirty() const { return dirty_; }
    void clean(TextureId id) { id_ = id, dirty_ = false; }
    TextureId textureId() const { return id_; }

    static void Describe(TypeBuilder<RawImage>& t) {
        t.field("texturePath", &RawImage::texturePath).field("color", &RawImage::color).field("raycastTarget", &RawImage::raycastTarget);
    }

private:
    TextureId id_ = -1;
    bool dirty_ = true;
};

}  // namespace plat
