/*
 * Turns pointer presses and releases into button clicks and touch item listener calls. A press
 * lays the UI out afresh, finds its target and remembers it in pressed_ or held_; the release of
 * the same pointer finishes whichever was remembered. pointer_ is the finger being followed, or -1
 * when there is none.
 */
#include "platform/ui/ui_input.h"

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/scene_renderer.h"
#include "platform/ui/touch_item.h"

namespace plat {

namespace {

// Climbs from the touched object to the nearest Button, so a picture inside a button presses it. A
// disabled button ends the climb with null, even if an enabled one sits higher up.
Button* buttonFor(Object* o) {
    for (; o; o = o->parent())
        if (auto* b = o->GetComponent<Button>()) return b->enabled ? b : nullptr;
    return nullptr;
}

// Depth first; an inactive or destroyed object hides its whole subtree. On equal z the item found
// first stays, as the comparison is strict.
void findTouchItems(Object* o, Vec3 p, TouchItem*& best) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    if (auto* t = o->GetComponent<TouchItem>(); t && t->enabled && t->contains(p)) {
        // The nearest item (smallest z) wins.
        if (!best || o->transform.position().z < best->gameObject()->transform.position().z) best = t;
    }
    for (Object* c : o->children()) findTouchItems(c, p, best);
}

}  // namespace

UiInput::Target UiInput::targetAt(const SceneRenderer& scene, Vec2 px) {
    Target t;
    t.hit = scene.hitAt(px);
    if (t.hit) t.button = buttonFor(t.hit->object);
    return t;
}

// Forgets the press without a click or a call to the release listeners.
void UiInput::reset() {
    if (Button* b = pressed_.get()) b->pressed = false;
    pressed_.reset();
    held_.reset();
    pointer_ = -1;
}

void UiInput::handle(World& world, SceneRenderer& scene, RenderBackend& backend, const InputEvent& e) {
    const Vec2 p{e.x, e.y};
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: {
            // A second finger while one is down is ignored, as the game plays with one.
            if (pointer_ >= 0) return;
            pointer_ = e.pointer;
            scene.layoutForInput(world, backend);
            if (const Target t = targetAt(scene, p); t.hit) {
                Button* b = t.button;
                if (b && b->interactable) {
                    b->pressed = true;
                    pressed_ = Ref<Button>(b);
                }
                // Any graphic hit ends the press here, even with no usable button. pointer_ stays
                // set, so other fingers wait until this one lifts.
                return;
            }
            Camera* cam = Camera::main.get();
            if (!cam) return;
            Vec3 wp = cam->ScreenToWorldPoint(p);
            TouchItem* item = nullptr;
            for (Object* r : world.roots()) findTouchItems(r, wp, item);
            if (!item) return;
            item->held = true;
            held_ = Ref<TouchItem>(item);
            // Iterates over a copy, so a listener that changes onPress does not disturb the loop.
            const auto listeners = item->onPress;
            for (const auto& l : listeners) l.invoke();
            return;
        }
        case InputEvent::Kind::PointerUp: {
            if (e.pointer != pointer_) return;
            pointer_ = -1;
            if (Button* b = pressed_.get()) {
                b->pressed = false;
                pressed_.reset();
                scene.layoutForInput(world, backend);
                // The finger must lift over the button it pressed, which must still be
                // interactable and active; sliding off cancels the click.
                if (targetAt(scene, p).button == b && b->interactable && b->gameObject()->activeInHierarchy()) b->Click();
                return;
            }
            if (TouchItem* item = held_.get()) {
                item->held = false;
                // Cleared before the listeners run, so one that calls back into this class finds
                // no press in progress.
                held_.reset();
                const auto listeners = item->onRelease;
                for (const auto& l : listeners) l.invoke();
            }
            return;
        }
        default: return;
    }
}

}  // namespace plat
