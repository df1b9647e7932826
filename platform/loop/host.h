#pragma once
// A backend as the frame loop sees it: events, time, drawing and sound. SDL and headless implement it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/device/screen.h"
#include "platform/engine/application.h"
#include "platform/input/input_event.h"
#include "platform/render/render_backend.h"

namespace plat {

class Host : public ApplicationHost, public DisplayHost {
public:
    ~Host() override = default;

    // Collects the events since the last call. Returns false once the app must quit.
    virtual bool pollEvents(std::vector<InputEvent>& out) = 0;
    // Waits as the target frame rate asks, then returns the time of the frame that begins now,
    // in nanoseconds since the previous one (0 for the very first frame).
    virtual std::int64_t beginFrame() = 0;
    // Before beginFrame: nothing in the game needs a frame for this many nanoseconds (the frame
    // loop's promise; FrameDemand::kNever for no limit), so a window may sleep until an event
    // comes or the time is up instead of running frames. A host with a clock of its own (tests,
    // scripted runs) keeps its fixed frames and ignores it.
    virtual void mayIdleFor(std::int64_t ns) { (void)ns; }
    void setTargetFrameRate(int fps) override = 0;
    // Whether this frame should be drawn (headless draws only when a picture is asked for).
    virtual bool wantsRender() const = 0;

    virtual RenderBackend& renderer() = 0;
    virtual AudioBackend& audio() = 0;

    virtual void toggleFullscreen() {}
    bool openUrl(const char* url) override = 0;
    bool windowPixelSize(int& width, int& height) override {
        // A broken backend may report anything; the cast must stay defined.
        const SizeF s = renderer().outputSize();
        width = static_cast<int>(std::clamp(s.w, -1.0f, 1.0e9f));
        height = static_cast<int>(std::clamp(s.h, -1.0f, 1.0e9f));
        return true;
    }
    bool captureFramePng(const std::string& path) override { return renderer().capturePng(path); }
    float dpi() const override = 0;
    Vec2 displayPixels() override {
        int w = 0, h = 0;
        windowPixelSize(w, h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace plat
