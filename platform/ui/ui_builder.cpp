/*
 * Assembles UI objects in code: a root with a canvas first, then rectangles under it, then a
 * picture, label or button added to an object the caller already has. The caller gets each new
 * object or component back to adjust further.
 */
#include "platform/ui/ui_builder.h"

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace plat::ui {

Object* overlayRoot(World& world, std::string name, int sortOrder, bool fullWindow) {
    Object* root = world.CreateObject(std::move(name));
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->fullWindow = fullWindow;
    world.DontDestroyOnLoad(root);
    return root;
}

// The parent must not be null, because the child is created in the parent's world.
Object* rect(Object* parent, std::string name, Anchor a, Vec2 position, Vec2 size) {
    Object* o = parent->world()->CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = a.min;
    rt->anchorMax = a.max;
    rt->pivot = a.pivot;
    rt->anchoredPosition = position;
    // With kCentre the anchors span nothing, so {200, 80} is the whole size; with kStretch {0, 0}
    // matches the parent.
    rt->sizeDelta = size;
    return o;
}

Image* image(Object* o, std::string_view sprite, Color color, bool catchesTouches) {
    auto* img = o->AddComponent<Image>();
    img->SetSprite(sprite);
    img->color = color;
    img->raycastTarget = catchesTouches;
    return img;
}

Text* text(Object* o, std::string_view words, float fontSize, Color color, bool bold) {
    auto* t = o->AddComponent<Text>();
    t->setText(words);
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return t;
}

Button* button(Object* o) { return o->AddComponent<Button>(); }

}  // namespace plat::ui
