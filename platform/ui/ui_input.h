#pragma once
// Delivers pointer events: first to the topmost UI graphic under the pointer (a button there
// is pressed, any other picture just swallows the touch); only a touch that lands on no UI
// picture reaches the world's touch items.
#include "platform/engine/ref.h"
#include "platform/engine/vec.h"
#include "platform/input/input_event.h"

namespace plat {

class World;
class SceneRenderer;
class RenderBackend;
class Button;
class TouchItem;
struct UiHit;

class UiInput {
public:
    // What a touch at a window point lands on in the scene's last layout: the topmost
    // touch-catching graphic (null over bare world) and the enabled button it belongs to, if any.
    // Presses and the script driver's click both ask this, so a script cannot reach a button
    // a finger could not.
    struct Target {
        const UiHit* hit = nullptr;
        Button* button = nullptr;
    };
    static Target targetAt(const SceneRenderer& scene, Vec2 px);

    void handle(World& world, SceneRenderer& scene, RenderBackend& backend, const InputEvent& e);
    void reset();

private:
    Ref<Button> pressed_;
    Ref<TouchItem> held_;
    int pointer_ = -1;
};

}  // namespace plat
