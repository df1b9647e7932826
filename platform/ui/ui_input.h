#pragma once
// Delivers pointer events: first to the topmost UI graphic under the pointer (a button there
// is pressed, any other picture just swallows the touch); only a touch that lands on no UI
// picture reaches the world's touch items.
#include "platform/engine/ref.h"
#include "platform/input/input_event.h"

namespace plat {

class World;
class SceneRenderer;
class RenderBackend;
class Button;
class TouchItem;

class UiInput {
public:
    void handle(World& world, SceneRenderer& scene, RenderBackend& backend, const InputEvent& e);
    void reset();

private:
    Ref<Button> pressed_;
    Ref<TouchItem> held_;
    int pointer_ = -1;
};

}  // namespace plat
