/*
 * Turns the object tree into a flat list of draw commands and a list of touchable boxes (build),
 * or into the boxes alone (layoutForInput). World sprites are gathered, sorted by depth and
 * emitted first; the canvases are then walked over them, so later commands paint over earlier ones
 * and hitAt reads the boxes backwards to find the topmost. Both passes refill the same member
 * lists, so a pointer from hitAt lasts only until the next pass.
 */
#include "platform/ui/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/reserved_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_burst.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace plat {

namespace {
RenderBackend* gBackend = nullptr;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color clampColor(Color c) {
    auto cl = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
    return {cl(c.r), cl(c.g), cl(c.b), cl(c.a)};
}
}  // namespace

RenderBackend* SceneRenderer::backend() { return gBackend; }
void SceneRenderer::setBackend(RenderBackend* b) { gBackend = b; }

// Gathers sprites depth first into world_ in tree order. The walk stops at an object with a Canvas
// and leaves its whole subtree to walkCanvas, so a canvas inside another is not listed or sorted
// by itself. An inactive or destroyed object takes its children out with it.
void SceneRenderer::collectWorld(Object* o, RenderBackend& backend, const Camera& cam, std::uint32_t& seq) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    if (o->GetComponent<Canvas>()) {
        canvases_.push_back(o);
        return;
    }
    for (const auto& comp : o->components()) {
        auto* sr = dynamic_cast<SpriteRenderer*>(comp.get());
        if (!sr || !sr->enabled || sr->sprite.empty()) continue;
        if (!sr->cacheValid()) sr->setCachedId(backend.sprite(sr->sprite));
        if (sr->cachedId() < 0) continue;
        Vec2 size = sr->size;
        if (size.x <= 0 || size.y <= 0) {
            SizeF s = backend.spriteSize(sr->cachedId());
            size = {s.w, s.h};
        }
        Vec3 pos = o->transform.position();
        Vec3 scale = o->transform.lossyScale();
        Vec2 c = cam.WorldToScreenPoint(pos);
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.id = sr->cachedId();
        cmd.cx = c.x;
        cmd.cy = c.y;
        cmd.w = size.x * std::fabs(scale.x) * cam.pixelsPerUnit();
        cmd.h = size.y * std::fabs(scale.y) * cam.pixelsPerUnit();
        cmd.angle = o->transform.worldAngleZ();
        cmd.tint = clampColor(sr->color);
        if (cmd.w < 0.01f || cmd.h < 0.01f || cmd.tint.a <= 0) continue;
        world_.push_back({pos.z, sr->order, seq++, cmd});
    }
    for (Object* child : o->children()) collectWorld(child, backend, cam, seq);
}

// The UI is sized to the column of the window that the play area fills, so on a wide window
// it keeps its size next to the board instead of growing over it; anchors still reach the
// window's edges.
float SceneRenderer::canvasScale(const Canvas& canvas, SizeF screen) {
    float column = screen.w;
    // In a 1920 x 1080 window a 9 by 16 design area gives a column of 607.5 pixels. A 720 x 1440
    // canvas with match 0.5 then scales by about 0.80, between 0.84 for the width and 0.75 for the
    // height.
    if (const Camera* cam = Camera::main.get(); cam && cam->designHeight > 0)
        column = std::min(screen.w, screen.h * cam->designWidth / cam->designHeight);
    return canvas.scaleFactor(column, screen.h);
}

// Everything drawn before an opaque picture that fills the whole window is hidden by it (the
// splash over the home screen, a full-screen panel over the board); a software renderer would
// otherwise spend most of such a frame on pixels nobody sees.
void SceneRenderer::dropHiddenUnderCover(RenderBackend& backend, SizeF screen, DrawList& out) {
    auto& cmds = out.commands;
    // Goes from the last command back, so the first cover found is the topmost one and the most is
    // cut.
    for (std::size_t i = cmds.size(); i-- > 0;) {
        const DrawCommand& c = cmds[i];
        if (c.kind != DrawCommand::Kind::Sprite || c.tint.a < 1 || c.clipW > 0 || std::fmod(c.angle, 360.0f) != 0) continue;
        if (c.cx - c.w * 0.5f > 0.5f || c.cy - c.h * 0.5f > 0.5f || c.cx + c.w * 0.5f < screen.w - 0.5f ||
            c.cy + c.h * 0.5f < screen.h - 0.5f)
            continue;
        if (!backend.spriteOpaque(c.id)) continue;
        // The cover itself stays, at the front. Only drawing is cut; hits_ keeps the boxes of what
        // it hides.
        cmds.erase(cmds.begin(), cmds.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// A few canvases at most; an insertion sort keeps tree order among equals and allocates nothing.
void SceneRenderer::sortCanvases() {
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        Object* c = canvases_[i];
        const int key = c->GetComponent<Canvas>()->sortOrder;
        std::size_t j = i;
        for (; j > 0 && canvases_[j - 1]->GetComponent<Canvas>()->sortOrder > key; --j) canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
}

// Follows the same stopping rules as collectWorld, without the sprites. The two must agree, or
// touches would be tested against other canvases than those drawn.
void SceneRenderer::collectCanvases(Object* o) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    if (o->GetComponent<Canvas>()) {
        canvases_.push_back(o);
        return;
    }
    for (Object* child : o->children()) collectCanvases(child);
}

// Lays out one object, emits its graphics and recurses. Rectangles stay as laid out, before scale
// and turn, which travel separately in the matrix; a child is therefore anchored to its parent's
// unscaled rectangle. With out null only hits_ and laidOut_ are filled, and nothing is looked up
// or loaded from the backend.
void SceneRenderer::walkCanvas(Object* o, const RectF& parentRect, const Affine& parentM, RenderBackend& backend,
                               DrawList* out, float sf, float screenH) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    auto* rt = o->GetComponent<RectTransform>();
    RectF rect = rt ? rt->layout(parentRect) : parentRect;
    // Scale and turn about the pivot, as UI transforms do.
    Vec2 pivot = rt ? Vec2{rect.x + rect.w * rt->pivot.x, rect.y + rect.h * rt->pivot.y}
                    : Vec2{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const Transform& tr = o->transform;
    float ang = tr.localEulerAngles.z * kDegToRad;
    float cs = std::cos(ang), sn = std::sin(ang);
    float sx = tr.localScale.x, sy = tr.localScale.y;
    // local = T(pivot) R S T(-pivot), then parent.
    Affine L;
    L.a = cs * sx;
    L.b = sn * sx;
    L.c = -sn * sy;
    L.d = cs * sy;
    // Chosen so that the pivot maps to itself: doubling about (100, 50) gives a shift of (-100,
    // -50), and 2 * 100 - 100 is 100 again.
    L.tx = pivot.x - (L.a * pivot.x + L.c * pivot.y);
    L.ty = pivot.y - (L.b * pivot.x + L.d * pivot.y);
    Affine M;
    M.a = parentM.a * L.a + parentM.c * L.b;
    M.b = parentM.b * L.a + parentM.d * L.b;
    M.c = parentM.a * L.c + parentM.c * L.d;
    M.d = parentM.b * L.c + parentM.d * L.d;
    M.tx = parentM.a * L.tx + parentM.c * L.ty + parentM.tx;
    M.ty = parentM.b * L.tx + parentM.d * L.ty + parentM.ty;
    // Commands carry a centre, a size and an angle rather than a matrix, so turn and scale are
    // also accumulated on their own.
    M.angle = parentM.angle + tr.localEulerAngles.z;
    M.sx = parentM.sx * sx;
    M.sy = parentM.sy * sy;

    Vec2 centre = M.apply({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f});
    float wPx = rect.w * std::fabs(M.sx) * sf, hPx = rect.h * std::fabs(M.sy) * sf;
    // Canvas y runs up and window y down: at scale 1 in a window 1440 high, a centre at y 100
    // lands at 1340.
    float cx = centre.x * sf, cy = screenH - centre.y * sf;

    Color buttonTint = Color::white();
    // The tint reaches only Images on the button's own object; its texts, raw images and children
    // keep their colours.
    if (auto* b = o->GetComponent<Button>()) {
        if (!b->interactable) buttonTint = {0.75f, 0.75f, 0.75f, 0.6f};
        else if (b->pressed) buttonTint = {0.85f, 0.85f, 0.85f, 1};
    }

    // A graphic that catches touches does so over its whole rectangle, whether it draws or not.
    auto catchTouches = [&](Graphic* g) {
        const UiHit box{o, g, cx - wPx * 0.5f, cy - hPx * 0.5f, cx + wPx * 0.5f, cy + hPx * 0.5f};
        if (g->raycastTarget) hits_.push_back(box);
        // Texts are left out because recordLetters adds the box of their letters. Graphics that
        // ignore touches are still recorded.
        if (!dynamic_cast<Text*>(g)) laidOut_.push_back(box);
    };
    // A picture filling the rectangle, turned with it.
    auto boxCommand = [&](DrawCommand::Kind kind, std::int32_t id) {
        DrawCommand cmd;
        cmd.kind = kind;
        cmd.id = id;
        cmd.cx = cx;
        cmd.cy = cy;
        cmd.w = wPx;
        cmd.h = hPx;
        cmd.angle = M.angle;
        return cmd;
    };

    for (const auto& comp : o->components()) {
        Component* c = comp.get();
        if (!c->enabled) continue;
        if (auto* img = dynamic_cast<Image*>(c)) {
            catchTouches(img);
            if (!out || img->sprite.empty()) continue;
            // -2 alone asks for a lookup; other negative ids skip the picture without asking again
            // each frame.
            if (img->cachedId() == -2) img->setCachedId(backend.sprite(img->sprite));
            if (img->cachedId() < 0) continue;
            DrawCommand cmd = boxCommand(DrawCommand::Kind::Sprite, img->cachedId());
            if (img->preserveAspect) {
                SizeF s = backend.spriteSize(cmd.id);
                if (s.w > 0 && s.h > 0) {
                    // The smaller ratio wins: a 50 x 50 sprite in a 200 x 100 box gets 2, not 4,
                    // and is drawn 100 x 100.
                    float k = std::min(wPx / s.w, hPx / s.h);
                    cmd.w = s.w * k;
                    cmd.h = s.h * k;
                    // back() is the box catchTouches has just added, so nothing may be pushed in
                    // between. The touch box in hits_ keeps the full rectangle.
                    laidOut_.back() = {o, img, cx - cmd.w * 0.5f, cy - cmd.h * 0.5f, cx + cmd.w * 0.5f, cy + cmd.h * 0.5f};
                }
            }
            cmd.tint = mul(clampColor(img->color), buttonTint);
            if (img->fillAmount < 1) {
                float f = std::max(0.0f, img->fillAmount);
                cmd.clipX = cx - cmd.w * 0.5f;
                cmd.clipY = cy - cmd.h * 0.5f;
                // Shows the left part: a fill of 0.25 on a picture 200 wide clips to 50. The floor
                // keeps a sliver above zero, since dropHiddenUnderCover takes a clipW of 0 for no
                // clip.
                cmd.clipW = std::max(0.5f, cmd.w * f);
                cmd.clipH = cmd.h;
                if (f <= 0) continue;
            }
            if (cmd.tint.a > 0) out->commands.push_back(cmd);
        } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
            catchTouches(raw);
            if (!out) continue;
            if (raw->dirty()) {
                if (raw->textureId() >= 0) backend.releaseTexture(raw->textureId());
                // Clears the dirty flag even when loading fails, so a bad path is not tried again
                // until SetTexture is called. The old texture is released first, while its id is
                // still known.
                raw->clean(raw->texturePath.empty() ? -1 : backend.loadTexture(raw->texturePath));
                contentChanged_ = true;
            }
            if (raw->textureId() < 0) continue;
            DrawCommand cmd = boxCommand(DrawCommand::Kind::Texture, raw->textureId());
            cmd.tint = clampColor(raw->color);
            out->commands.push_back(cmd);
        } else if (auto* txt = dynamic_cast<Text*>(c)) {
            catchTouches(txt);
            // A label takes the room of its letters, not of its box, when layouts are checked; a
            // pass that only lays out uses the letters of the last drawing.
            auto recordLetters = [&] {
                const float tw = txt->laidOutSize.w, th = txt->laidOutSize.h;
                if (txt->text().empty() || tw <= 0 || th <= 0) return;
                const float half = (wPx - tw) * 0.5f;
                // In a box 300 wide, left-aligned letters 100 wide shift by -100, which puts their
                // left edge on the box's.
                const float mid = cx + (txt->alignment == TextAlign::Left ? -half : txt->alignment == TextAlign::Right ? half : 0);
                laidOut_.push_back({o, txt, mid - tw * 0.5f, cy - th * 0.5f, mid + tw * 0.5f, cy + th * 0.5f});
            };
            if (!out) {
                recordLetters();
                continue;
            }
            if (txt->text().empty()) continue;
            // Rounding to whole pixels lets small changes of scale reuse the layout: 32.1 and 32.4
            // both give 32.
            float pixelSize = std::max(1.0f, std::round(txt->fontSize * sf * std::fabs(M.sy)));
            float wrapPx = txt->wrap ? std::max(1.0f, std::floor(wPx)) : 0;
            if (txt->textId < 0) txt->textId = backend.createText();
            // Size and wrap width also depend on the canvas and the object's scale, so they are
            // compared with the last layout besides the dirty flag.
            if (txt->dirty() || txt->laidOutPixelSize != pixelSize || txt->laidOutWrap != wrapPx) {
                TextStyle style;
                style.pixelSize = pixelSize;
                style.bold = txt->bold;
                style.wrapWidth = wrapPx;
                style.align = txt->alignment;
                txt->laidOutSize = backend.setText(txt->textId, txt->text(), style);
                contentChanged_ = true;
                txt->laidOutPixelSize = pixelSize;
                txt->laidOutWrap = wrapPx;
                txt->clean();
            }
            recordLetters();
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Text;
            cmd.id = txt->textId;
            cmd.w = txt->laidOutSize.w;
            cmd.h = txt->laidOutSize.h;
            cmd.cy = cy;
            float halfSpare = (wPx - cmd.w) * 0.5f;
            float dx = txt->alignment == TextAlign::Left ? -halfSpare : (txt->alignment == TextAlign::Right ? halfSpare : 0);
            cmd.cx = cx + dx * std::cos(M.angle * kDegToRad);
            cmd.angle = M.angle;
            cmd.tint = clampColor(txt->color);
            if (cmd.tint.a > 0) out->commands.push_back(cmd);
        } else if (auto* burst = dynamic_cast<ParticleBurst*>(c)) {
            // Particles sit in the rectangle's own space, so they follow its scale and turn.
            if (!out || !burst->isPlaying() || burst->sprite.empty()) continue;
            if (burst->cachedId() == -2) burst->setCachedId(backend.sprite(burst->sprite));
            if (burst->cachedId() < 0) continue;
            const Vec2 mid{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
            for (const auto& p : burst->particles()) {
                if (!p.alive) continue;
                DrawCommand cmd;
                cmd.kind = DrawCommand::Kind::Sprite;
                cmd.id = burst->cachedId();
                Vec2 at = M.apply(mid + p.pos);
                cmd.cx = at.x * sf;
                cmd.cy = screenH - at.y * sf;
                float s = burst->currentSize(p) * sf;
                cmd.w = s * std::fabs(M.sx);
                cmd.h = s * std::fabs(M.sy);
                cmd.angle = M.angle + p.angle;
                cmd.tint = clampColor(burst->currentColor(p));
                if (cmd.tint.a > 0 && cmd.w >= 0.01f && cmd.h >= 0.01f) out->commands.push_back(cmd);
            }
        }
    }
    // Children come after the object's own graphics, so they paint over it and their boxes win in
    // hitAt.
    for (Object* child : o->children()) walkCanvas(child, rect, M, backend, out, sf, screenH);
}

void SceneRenderer::build(World& world, RenderBackend& backend, DrawList& out) {
    contentChanged_ = false;
    out.reset();
    world_.clear();
    canvases_.clear();
    hits_.clear();
    laidOut_.clear();
    SizeF screen = backend.outputSize();
    Camera* cam = Camera::main.get();
    if (cam) {
        cam->setViewport(screen.w, screen.h);
        out.clear = cam->background;
        std::uint32_t seq = 0;
        for (Object* r : world.roots()) collectWorld(r, backend, *cam, seq);
        // Far first: larger z is further away.
        std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.z != b.z) return a.z > b.z;
            if (a.order != b.order) return a.order < b.order;
            // seq is unique, so equal sprites keep tree order, child over parent, although
            // std::sort is not stable.
            return a.seq < b.seq;
        });
        for (const auto& item : world_) out.commands.push_back(item.cmd);
    } else {
        for (Object* r : world.roots()) collectCanvases(r);
    }
    walkCanvases(backend, &out, screen);
    dropHiddenUnderCover(backend, screen, out);
}

// Refreshes the touch boxes without drawing. world_ and contentChanged_ stay as the last build
// left them.
void SceneRenderer::layoutForInput(World& world, RenderBackend& backend) {
    canvases_.clear();
    hits_.clear();
    laidOut_.clear();
    SizeF screen = backend.outputSize();
    if (Camera* cam = Camera::main.get()) cam->setViewport(screen.w, screen.h);
    for (Object* r : world.roots()) collectCanvases(r);
    walkCanvases(backend, nullptr, screen);
}

void SceneRenderer::walkCanvases(RenderBackend& backend, DrawList* out, SizeF screen) {
    sortCanvases();
    const float reserved = ReservedArea::bottomPx(screen);
    const Camera* cam = Camera::main.get();
    for (Object* c : canvases_) {
        const Canvas& canvas = *c->GetComponent<Canvas>();
        const float bottom = canvas.fullWindow ? 0 : reserved;
        float sf = canvasScale(canvas, {screen.w, screen.h - bottom});
        // The strip lifts the root: with 100 pixels reserved at scale 1, a 720 x 1540 window gives
        // {0, 100, 720, 1440}.
        RectF root{0, bottom / sf, screen.w / sf, (screen.h - bottom) / sf};
        if (canvas.fitDesignArea && cam && canvas.referenceResolution.x > 0) {
            const Camera::PixelRect d = cam->designRect();
            if (d.w > 0 && d.h > 0) {
                sf = d.w / canvas.referenceResolution.x;
                // The design rectangle measures y from the top, hence the flip. In a window 1500
                // high, one 1080 wide and 1200 high at y 60 gives a scale of 1.5 for a 720
                // reference, and a bottom of 240 / 1.5 = 160.
                root = {d.x / sf, (screen.h - d.y - d.h) / sf, d.w / sf, d.h / sf};
            }
        }
        Affine id;
        walkCanvas(c, root, id, backend, out, sf, screen.h);
    }
}

const UiHit* SceneRenderer::hitAt(Vec2 p) const {
    // Edges count as inside, so on a border shared by two boxes the later one wins.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (p.x >= it->x0 && p.x <= it->x1 && p.y >= it->y0 && p.y <= it->y1) return &*it;
    return nullptr;
}

}  // namespace plat
