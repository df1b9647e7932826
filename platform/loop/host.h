#pragma once
// A backend as the frame loop sees it: events, time, drawing and sound. SDL and headless implement it.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/engine/application.h"
#include "platform/input/input_event.h"
#include "platform/render/render_backend.h"

namespace plat {

class Host : public ApplicationHost {
public:
    ~Host() override = default;

    // Collects the events since the last call. Returns false once the app must quit.
    virtual bool pollEvents(std::vector<InputEvent>& out) = 0;
    // Waits as the target frame rate asks, then returns the time of the frame that begins now,
    // in nanoseconds since the previous one (0 for the very first frame).
    virtual std::int64_t beginFrame() = 0;
    void setTargetFrameRate(int fps) override = 0;
    // Whether this frame should be drawn (headless draws only when a picture is asked for).
    virtual bool wantsRender() const = 0;

    virtual RenderBackend& renderer() = 0;
    virtual AudioBackend& audio() = 0;

    virtual void toggleFullscreen() {}
    bool openUrl(const char* url) override = 0;
    virtual float dpi() const = 0;
};

}  // namespace plat
