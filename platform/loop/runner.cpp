#include "platform/loop/runner.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/device/screen.h"
#include "platform/render/camera.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_demand.h"
#include "platform/engine/time.h"
#include "platform/engine/log.h"
#include "platform/engine/quit_signals.h"
#include "platform/input/input.h"

namespace plat {

Runner::Runner(Host& host, World& world) : host_(host), world_(world) {
    events_.reserve(64);
    injected_.reserve(16);
    list_.commands.reserve(1024);
    shown_.commands.reserve(1024);
    SceneRenderer::setBackend(&host_.renderer());
    Application::attach(&host_);
    Screen::attach(&host_);
    Audio::attach(&host_.audio());
    world_.onEvents = [this] {
        Input::beginFrame();
        for (const InputEvent& e : events_) deliver(e);
    };
    world_.onRender = [this] {
        rendered_ = false;
        if (!host_.wantsRender() && capturePath_.empty()) return;
        scene_.build(world_, host_.renderer(), list_);
        focus_.decorate(scene_, host_.renderer(), list_);
        // A frame that would look exactly like the one on screen is not drawn again; an idle
        // screen then costs the GPU (or a software rasteriser) nothing. The window system says
        // when it lost the picture (Expose).
        const bool same = !mustShow_ && capturePath_.empty() && !scene_.contentChanged() && list_ == shown_;
        if (same) return;
        host_.renderer().submit(list_);
        shown_ = list_;
        mustShow_ = false;
        rendered_ = true;
        if (afterRender) afterRender();
    };
}

Runner::~Runner() {
    world_.onEvents = nullptr;
    world_.onRender = nullptr;
    // The world may outlive the host's renderer; its labels must not reach back into it.
    if (SceneRenderer::backend() == &host_.renderer()) SceneRenderer::setBackend(nullptr);
    Application::attach(nullptr);
    Screen::attach(nullptr);
    Audio::attach(nullptr);
}

void Runner::deliver(const InputEvent& e) {
    if (quitting_) return;
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp:
            // Every pointer counts as a touch too, so a touch screen and a mouse play alike.
            Input::apply(e, true);
            if (e.kind == InputEvent::Kind::PointerDown) focus_.pointerUsed();
            ui_.handle(world_, scene_, host_.renderer(), e);
            break;
        case InputEvent::Kind::KeyDown:
            if (e.key == Key::F11) {
                host_.toggleFullscreen();
                break;
            }
            scene_.layoutForInput(world_, host_.renderer());
            // A key the focus used (a button pressed, the ring moved) is not also the game's.
            if (!focus_.handle(scene_, host_.renderer().outputSize(), e.key)) Input::apply(e, false);
            break;
        case InputEvent::Kind::Focus:
            mustShow_ = true;
            world_.broadcastFocus(e.value);
            break;
        case InputEvent::Kind::Pause: world_.broadcastPause(e.value); break;
        case InputEvent::Kind::Quit: quit_ = true; break;
        case InputEvent::Kind::Resize:
        case InputEvent::Kind::Expose: mustShow_ = true; break;
    }
}

void Runner::fitCamera() {
    Camera* cam = Camera::main.get();
    if (!cam) return;
    const SizeF out = host_.renderer().outputSize();
    const RectF safe = Screen::safeArea();
    // The safe area counts y from the bottom, the camera from the top.
    cam->setUsableArea({safe.x, out.h - safe.y - safe.h, safe.w, safe.h});
    cam->setViewport(out.w, out.h);
}

std::int64_t Runner::idleBudget(bool hadInput) {
    // Asked every frame, so that what FrameDemand was told applies to this frame only.
    const std::int64_t due = world_.nextFrameNs();
    const std::int64_t now = Time::timeNs;
    if (hadInput) lastInputNs_ = now;
    // A frame that moved something is likely followed by one that moves it further; and what a
    // press or a key sets off may count its time in Update before anything shows.
    constexpr std::int64_t kAwakeAfterInputNs = 300'000'000;
    if (rendered_ || mustShow_ || now - lastInputNs_ < kAwakeAfterInputNs) return 0;
    return due == FrameDemand::kNever ? due : std::max<std::int64_t>(0, due - now);
}

bool Runner::frame() {
    std::int64_t dt = host_.beginFrame();
    // After a sleep, what counts its time in Update (a countdown, a toast) sees the gap in a
    // frame of its own, with no input in it; the frame the wake-up is for then has a frame's
    // length, so an animation it starts does not leap by the whole gap. Game time stays real:
    // a routine waiting 3 s wakes after 3 s.
    const std::int64_t period = 1'000'000'000 / std::max(1, Time::targetFrameRate);
    if (idleGranted_ && dt > 2 * period) {
        events_.clear();
        fitCamera();
        world_.runFrame(dt - period);
        ++frames_;
        dt = period;
    }
    events_.clear();
    if (!host_.pollEvents(events_)) quit_ = true;
    Input::takeQueued(events_);
    if (!injected_.empty()) {
        events_.insert(events_.end(), injected_.begin(), injected_.end());
        injected_.clear();
    }
    fitCamera();
    world_.runFrame(dt);
    ++frames_;
    const std::int64_t budget = idleBudget(!events_.empty());
    idleGranted_ = budget > period;
    host_.mayIdleFor(budget);
    bool captured = false;
    if (!capturePath_.empty()) {
        captured = rendered_ && host_.renderer().capturePng(capturePath_);
        if (!captured) Log::Error("shot: could not write " + capturePath_);
        capturePath_.clear();
    }
    if (afterFrame) afterFrame(captured);
    return !quitAsked();
}

bool Runner::quitAsked() const {
    return quit_ || Application::quitRequested() || quitSignal() != 0;
}

void Runner::finishQuit() {
    if (!quitAsked() || quitting_) return;
    quitting_ = true;
    const int signal = quitSignal();
    Log::Info(signal != 0 ? std::string("quit: ") + quitSignalName(signal) : std::string("quit"));
    constexpr int kGraceFrames = 100;  // a second at the game's frame rate
    for (int i = 0; i < kGraceFrames && Application::busy && Application::busy(); ++i) {
        const std::int64_t dt = host_.beginFrame();
        events_.clear();
        host_.pollEvents(events_);  // keeps the window answering; deliver drops them
        world_.runFrame(dt);
    }
    world_.broadcastQuit();
}

}  // namespace plat
