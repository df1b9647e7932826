#include "app/web_page.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/automation/script_driver.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/input/input_event.h"
#include "platform/loop/runner.h"
#include "platform/render/camera.h"
#include "platform/store/durable_writes.h"
#include "platform/ui/scene_renderer.h"

namespace {

Session* page = nullptr;

void persist() {
    // The page script copies the in-memory data folder to IndexedDB, one copy at a time.
    EM_ASM({
        if (Module.plenquorPersist) Module.plenquorPersist();
    });
}

void frame(void*) {
    if (page->frame()) return;
    emscripten_cancel_main_loop();
    plat::Log::Info("the game has ended");
    persist();
}

}  // namespace

// The state dump the headless scripts write, for the browser tests; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plenquor_dump() {
    static std::string text;
    text = page != nullptr ? plat::ScriptDriver::dumpState(page->runner()).dump() : "{}";
    return text.c_str();
}

// Where a player would put a finger, in the canvas's pixels ("x y"; empty when not on screen):
// the middle of a drawn UI object, or a point of the world given as "@X Y". Tests aim their real
// touches with it, as the headless scripts aim "click".
extern "C" EMSCRIPTEN_KEEPALIVE const char* plenquor_point_of(const char* what) {
    static std::string text;
    text.clear();
    if (page == nullptr || what == nullptr) return text.c_str();
    plat::Runner& runner = page->runner();
    plat::Vec2 at{};
    bool found = false;
    float wx = 0, wy = 0;
    if (std::sscanf(what, "@%f %f", &wx, &wy) == 2) {
        if (plat::Camera* cam = plat::Camera::main.get()) {
            runner.fitCamera();
            at = cam->WorldToScreenPoint({wx, wy, 0});
            found = true;
        }
    } else if (plat::Object* o = runner.world().FindPath(what)) {
        runner.scene().layoutForInput(runner.world(), runner.host().renderer());
        for (const plat::UiHit& h : runner.scene().hits())
            if (h.object == o) {
                at = {(h.x0 + h.x1) * 0.5f, (h.y0 + h.y1) * 0.5f};
                found = true;
            }
    }
    if (found) text = std::to_string(at.x) + " " + std::to_string(at.y);
    return text.c_str();
}

// The page going out of sight is the application going to the background: a hidden page gets no
// more frames, so the game hears of it in a frame run here and now, saves as it does on a phone,
// and the page copies the saves out before it may be frozen or closed.
extern "C" EMSCRIPTEN_KEEPALIVE void plenquor_page_visible(int visible) {
    if (page == nullptr) return;
    plat::InputEvent focus, pause;
    focus.kind = plat::InputEvent::Kind::Focus;
    focus.value = visible != 0;
    pause.kind = plat::InputEvent::Kind::Pause;
    pause.value = visible == 0;
    if (visible != 0) {
        page->runner().inject(pause);
        page->runner().inject(focus);
        return;
    }
    page->runner().inject(focus);
    page->runner().inject(pause);
    page->frame();
    persist();
}

void runInBrowser(std::unique_ptr<Session> session) {
    page = session.release();
    plat::setDurableWriteListener(persist);
    // 0 frames per second: the browser's own drawing rhythm (requestAnimationFrame).
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
}
