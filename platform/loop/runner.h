#pragma once
// One frame of the application: wait for the frame's time, gather the backend's events, run the
// world's phases, draw when a picture is wanted. The same loop runs windowed and headless.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/loop/host.h"
#include "platform/render/draw_list.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/scene_renderer.h"
#include "platform/ui/ui_input.h"

namespace plat {

class Runner {
public:
    Runner(Host& host, World& world);
    ~Runner();

    // False once the application should end.
    bool frame();
    // After the last frame: when the player or the system asked to quit (the window closed, a
    // quit key, SIGTERM, SIGINT, SIGHUP), lets a move in flight land (at most a second of
    // frames, input ignored), then tells every component the application ends. Nothing
    // happens when the run simply ran out (a script's end).
    void finishQuit();
    // Whether anyone asked to quit.
    bool quitAsked() const;

    // Events from a driver (scripts), delivered with the next frame's events.
    void inject(const InputEvent& e) { injected_.push_back(e); }
    // Draws the next frame even if the backend would not, then writes it to a PNG file.
    void captureNextFrame(std::string path) { capturePath_ = std::move(path); }
    // Called after each frame, with whether a capture of it was written.
    std::function<void(bool)> afterFrame;
    // Called right after a frame has been drawn and shown.
    std::function<void()> afterRender;

    // Fits the main camera's design area into the part of the window the display leaves usable
    // (the safe area); done at the start of every frame, so it follows a resize.
    void fitCamera();

    SceneRenderer& scene() { return scene_; }
    const KeyboardFocus& focus() const { return focus_; }
    Host& host() { return host_; }
    World& world() { return world_; }
    std::int64_t framesRun() const { return frames_; }

private:
    void deliver(const InputEvent& e);
    // How long the game can go without a frame, judged after one.
    std::int64_t idleBudget(bool hadInput);

    Host& host_;
    World& world_;
    SceneRenderer scene_;
    UiInput ui_;
    KeyboardFocus focus_;
    DrawList list_;
    DrawList shown_;  // the list last handed to the renderer
    bool mustShow_ = true;
    std::int64_t lastInputNs_ = 0;
    bool idleGranted_ = false;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> injected_;
    std::string capturePath_;
    bool quit_ = false;
    bool quitting_ = false;  // finishQuit is running: input is not delivered
    bool rendered_ = false;
    std::int64_t frames_ = 0;
};

}  // namespace plat
