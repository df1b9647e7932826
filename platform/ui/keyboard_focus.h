#pragma once
// Playing without a pointer: Tab, Shift+Tab and the arrows move a visible focus between the
// buttons a touch could press right now (shown, interactable, not covered by a dialog), Enter
// presses the focused one exactly as a tap would, and Escape presses the back button of the
// topmost screen that has one (a BackKey). Touching the screen hides the ring until a key is used.
#include "platform/engine/ref.h"
#include "platform/input/input_event.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

namespace plat {

class SceneRenderer;
class Button;
class RenderBackend;

class KeyboardFocus {
public:
    // The game holds a piece on the keyboard: arrows, Enter and Escape are its, not the focus's.
    static void setSuspended(bool on) { suspended_ = on; }
    static bool suspended() { return suspended_; }

    // A key of this frame; true when the focus used it.
    // The scene must be laid out for this frame (hits current).
    bool handle(SceneRenderer& scene, SizeF window, Key key);
    void pointerUsed() { ringShown_ = false; }
    // After the scene is laid out: the ring around the focused button, on top of everything.
    void decorate(const SceneRenderer& scene, RenderBackend& backend, DrawList& out);

    // The button the ring is drawn around now: none while hidden or when the focused button is
    // gone from reach (its screen closed, a dialog over it). The scene must be laid out.
    Button* shown(const SceneRenderer& scene) const;

private:
    Ref<Button> focused_;
    bool ringShown_ = false;
    static inline bool suspended_ = false;
};

}  // namespace plat
