#pragma once
// Turns the scene into a draw list: world sprites through the main camera, back to front, then
// each canvas in its sort order, in tree order. The same pass records where every UI graphic
// sits on screen, so touches can be tested against what the player sees.
#include <cstdint>
#include <vector>

#include "platform/engine/vec.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

namespace plat {

class World;
class Object;
class Graphic;
class Camera;

struct UiHit {
    Object* object;
    Graphic* graphic;
    float x0, y0, x1, y1;  // window pixels, y down
};

class SceneRenderer {
public:
    // The renderer labels and pictures live in; null before a backend exists.
    static RenderBackend* backend();
    static void setBackend(RenderBackend* b);

    // Lays the scene out for a window of the backend's size and fills the list.
    void build(World& world, RenderBackend& backend, DrawList& out);
    // Lays out the UI only (no drawing), to answer touches between pictures.
    void layoutForInput(World& world, RenderBackend& backend);

    // Canvas units to window pixels for a canvas laid out over an area of this size.
    static float canvasScale(const class Canvas& canvas, SizeF area);

    // Whether the last build laid out a text or loaded a picture again: the same draw list then
    // still shows something new.
    bool contentChanged() const { return contentChanged_; }

    // Touch-catching graphics in draw order of the last pass (last = topmost).
    const std::vector<UiHit>& hits() const { return hits_; }
    // Every graphic laid out by the last pass, touch-catching or not, in draw order (layout checks).
    // Like hits(), valid until the scene changes; lay out again before reading it later.
    const std::vector<UiHit>& laidOut() const { return laidOut_; }
    // The topmost touch-catching graphic under a window point, or null.
    const UiHit* hitAt(Vec2 px) const;

private:
    struct WorldItem {
        float z;
        int order;
        std::uint32_t seq;
        DrawCommand cmd;
    };
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
        float angle = 0, sx = 1, sy = 1;
        Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    };
    void collectCanvases(Object* o);
    void sortCanvases();
    void dropHiddenUnderCover(RenderBackend& backend, SizeF screen, DrawList& out);
    void collectWorld(Object* o, RenderBackend& backend, const Camera& cam, std::uint32_t& seq);
    void walkCanvas(Object* o, const struct RectF& parentRect, const Affine& parentM, RenderBackend& backend,
                    DrawList* out, float sf, float screenH);
    // Lays out every collected canvas, back to front: its touch boxes always, its drawing into out
    // unless out is null.
    void walkCanvases(RenderBackend& backend, DrawList* out, SizeF screen);

    std::vector<WorldItem> world_;
    std::vector<Object*> canvases_;
    std::vector<UiHit> hits_;
    std::vector<UiHit> laidOut_;
    bool contentChanged_ = false;
};

}  // namespace plat
