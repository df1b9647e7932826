#pragma once
// Builds UI objects from code, for the platform's own overlays (adverts, toasts) that exist in
// every scene without being part of its description.
#include <string>
#include <string_view>

#include "platform/engine/vec.h"
#include "platform/engine/color.h"

namespace plat {

class Object;
class World;
class Image;
class Text;
class Button;
class RectTransform;

namespace ui {

struct Anchor {
    Vec2 min{0.5f, 0.5f}, max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};
inline constexpr Anchor kCentre{};
inline constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// A root object with a full-window canvas of the given sort order that survives scene loads.
Object* overlayRoot(World& world, std::string name, int sortOrder, bool fullWindow);
// A rectangle child: anchors, position of the pivot from the anchors, size beyond the anchors.
Object* rect(Object* parent, std::string name, Anchor a, Vec2 position, Vec2 size);
Image* image(Object* o, std::string_view sprite, Color color, bool catchesTouches = false);
Text* text(Object* o, std::string_view words, float fontSize, Color color, bool bold = true);
Button* button(Object* o);

}  // namespace ui
}  // namespace plat
