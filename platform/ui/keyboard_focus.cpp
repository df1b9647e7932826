#include "platform/ui/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/render_backend.h"
#include "platform/ui/back_key.h"
#include "platform/ui/button.h"
#include "platform/ui/scene_renderer.h"

namespace plat {

namespace {

struct Target {
    Button* button;
    float x0, y0, x1, y1;
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
};

Button* buttonOf(Object* o) {
    for (; o; o = o->parent())
        if (auto* b = o->GetComponent<Button>()) return b->enabled ? b : nullptr;
    return nullptr;
}

// What a tap could press now: each button whose own picture is on screen and is the topmost
// thing at its centre, so a button under an open dialog is never reached.
std::vector<Target> targets(const SceneRenderer& scene) {
    std::vector<Target> out;
    for (const UiHit& h : scene.hits()) {
        Button* b = buttonOf(h.object);
        if (!b || !b->interactable || !b->gameObject()->activeInHierarchy() || h.object != b->gameObject()) continue;
        const UiHit* top = scene.hitAt({(h.x0 + h.x1) * 0.5f, (h.y0 + h.y1) * 0.5f});
        if (!top || buttonOf(top->object) != b) continue;
        if (std::any_of(out.begin(), out.end(), [b](const Target& t) { return t.button == b; })) continue;
        out.push_back({b, h.x0, h.y0, h.x1, h.y1});
    }
    // Reading order: rows from the top (buttons whose centres are close in height share a row).
    std::sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        const float rowTolerance = std::min(a.y1 - a.y0, b.y1 - b.y0) * 0.5f;
        if (std::fabs(a.cy() - b.cy()) > rowTolerance) return a.cy() < b.cy();
        return a.cx() < b.cx();
    });
    return out;
}

int indexOf(const std::vector<Target>& ts, const Button* b) {
    for (std::size_t i = 0; i < ts.size(); ++i)
        if (ts[i].button == b) return static_cast<int>(i);
    return -1;
}

// The nearest target in the arrow's direction; sideways distance counts double, so Down from a
// row goes to the next row rather than to a far neighbour on the same row.
int towards(const std::vector<Target>& ts, int from, Key key) {
    const Target& f = ts[static_cast<std::size_t>(from)];
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < ts.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const float dx = ts[i].cx() - f.cx(), dy = ts[i].cy() - f.cy();
        float along = 0, across = 0;
        switch (key) {
            case Key::Left: along = -dx, across = dy; break;
            case Key::Right: along = dx, across = dy; break;
            case Key::Up: along = -dy, across = dx; break;
            case Key::Down: along = dy, across = dx; break;
            default: return -1;
        }
        if (along <= 1) continue;
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) bestScore = score, best = static_cast<int>(i);
    }
    return best;
}

// The screen on top decides. Looking down from the topmost picture, the first one that belongs
// to a panel with a BackKey names the button; a picture over the whole window (a dialog's shade)
// ends the search, so Escape never reaches through a dialog that has no back button of its own
// (it is then left to whoever else listens for the key).
BackKey* topmostBack(const SceneRenderer& scene, SizeF window) {
    const auto& hits = scene.hits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        for (Object* o = it->object; o; o = o->parent())
            if (auto* k = o->GetComponent<BackKey>(); k && k->enabled) return k;
        if (it->x0 <= 0 && it->y0 <= 0 && it->x1 >= window.w && it->y1 >= window.h) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool KeyboardFocus::handle(SceneRenderer& scene, SizeF window, Key key) {
    if (suspended_) return false;
    if (key == Key::Back) {
        BackKey* k = topmostBack(scene, window);
        Button* b = k ? k->button.get() : nullptr;
        if (!b || !b->interactable || !b->gameObject()->activeInHierarchy()) return false;
        b->Click();
        return true;
    }
    const bool moves = key == Key::Tab || key == Key::BackTab || key == Key::Left || key == Key::Right ||
                       key == Key::Up || key == Key::Down;
    if (!moves && key != Key::Enter) return false;
    const std::vector<Target> ts = targets(scene);
    int at = indexOf(ts, focused_.get());
    if (key == Key::Enter) {
        // A ring the player cannot see presses nothing: the first Enter only shows where it is.
        if (at < 0 || !ringShown_) {
            if (at < 0 && !ts.empty()) focused_ = Ref<Button>(ts.front().button);
            ringShown_ = !ts.empty();
            return !ts.empty();
        }
        ts[static_cast<std::size_t>(at)].button->Click();
        return true;
    }
    if (ts.empty()) return false;
    const int n = static_cast<int>(ts.size());
    int next = at;
    if (at < 0) next = key == Key::BackTab ? n - 1 : 0;
    else if (!ringShown_) next = at;  // the first key after a touch shows the ring where it was
    else if (key == Key::Tab) next = (at + 1) % n;
    else if (key == Key::BackTab) next = (at + n - 1) % n;
    else if (int t = towards(ts, at, key); t >= 0) next = t;
    focused_ = Ref<Button>(ts[static_cast<std::size_t>(next)].button);
    ringShown_ = true;
    return true;
}

Button* KeyboardFocus::shown(const SceneRenderer& scene) const {
    if (!ringShown_ || !focused_.get()) return nullptr;
    return indexOf(targets(scene), focused_.get()) >= 0 ? focused_.get() : nullptr;
}

void KeyboardFocus::decorate(const SceneRenderer& scene, RenderBackend& backend, DrawList& out) {
    if (!ringShown_ || !focused_.get()) return;
    const std::vector<Target> ts = targets(scene);
    const int at = indexOf(ts, focused_.get());
    if (at < 0) return;
    const Target& t = ts[static_cast<std::size_t>(at)];
    const SpriteId corner = backend.sprite("ui/focus_corner");
    if (corner < 0) return;
    // A stadium around the button (a circle around a round one): four quarter rings and the
    // straight runs between them, each a light band on a darker rim so it reads on every theme.
    const float margin = std::max(4.0f, (t.y1 - t.y0) * 0.08f);
    const float x0 = t.x0 - margin, y0 = t.y0 - margin, x1 = t.x1 + margin, y1 = t.y1 + margin;
    const float r = std::min(x1 - x0, y1 - y0) * 0.5f;
    auto sprite = [&](float cx, float cy, float angle) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.id = corner;
        c.cx = cx, c.cy = cy, c.w = r, c.h = r, c.angle = angle;
        out.commands.push_back(c);
    };
    sprite(x0 + r * 0.5f, y0 + r * 0.5f, 0);
    sprite(x1 - r * 0.5f, y0 + r * 0.5f, -90);
    sprite(x1 - r * 0.5f, y1 - r * 0.5f, 180);
    sprite(x0 + r * 0.5f, y1 - r * 0.5f, 90);
    // The bands of the corner picture, as fractions of its radius (see tools/sprites/focus.py).
    constexpr float kRimOuter = 0.0f, kRimInner = 0.30f, kBandOuter = 0.07f, kBandInner = 0.23f;
    auto bars = [&](float from, float to, const Color& colour) {
        const float a = r * from, b = r * to;
        auto rect = [&](float cx, float cy, float w, float h) {
            if (w <= 0 || h <= 0) return;
            DrawCommand c;
            c.kind = DrawCommand::Kind::Rect;
            c.cx = cx, c.cy = cy, c.w = w, c.h = h;
            c.tint = colour;
            out.commands.push_back(c);
        };
        // The runs reach a little into the corners, so no seam shows where the pieces meet.
        constexpr float kSeam = 1.5f;
        const float runW = (x1 - x0) - 2 * r + 2 * kSeam, runH = (y1 - y0) - 2 * r + 2 * kSeam;
        rect((x0 + x1) * 0.5f, y0 + (a + b) * 0.5f, runW, b - a);
        rect((x0 + x1) * 0.5f, y1 - (a + b) * 0.5f, runW, b - a);
        rect(x0 + (a + b) * 0.5f, (y0 + y1) * 0.5f, b - a, runH);
        rect(x1 - (a + b) * 0.5f, (y0 + y1) * 0.5f, b - a, runH);
    };
    // The rim's two edges and the band between them, each painted once.
    const Color rim = Color::fromHex("#1b2550");
    bars(kRimOuter, kBandOuter, rim);
    bars(kBandInner, kRimInner, rim);
    bars(kBandOuter, kBandInner, Color{1, 1, 1, 1});
}

}  // namespace plat
