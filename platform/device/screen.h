#pragma once
// What the game may know of the display it is shown on: its size in pixels, its dots per inch,
// the safe area that notches and rounded corners leave, and which kind of platform runs it. The
// values are read from the host on every call, so they follow a window resize without any event.
// With no host attached (a unit test of a component alone) the screen is the 720 x 1440 reference.
#include <cstdint>

#include "platform/engine/vec.h"
#include "platform/ui/rect_transform.h"

namespace plat {

// Pixels of the output that notches and rounded corners hide, per edge. A desktop window has none
// unless a run asks for some (to try a phone's shape).
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

enum class RuntimePlatform : std::uint8_t { Desktop, Android, Web };

// The part of a backend the screen facts come from. The frame loop's host implements it, so this
// floor needs nothing of the loop above it.
class DisplayHost {
public:
    virtual ~DisplayHost() = default;
    // The output (window or off-screen picture) in pixels.
    virtual Vec2 displayPixels() = 0;
    // Dots per inch of the display as it reports them; 0 when it does not say.
    virtual float dpi() const = 0;
    virtual ScreenInsets safeInsets() const { return {}; }
    virtual RuntimePlatform platform() const {
#if defined(__ANDROID__)
        return RuntimePlatform::Android;
#elif defined(__EMSCRIPTEN__)
        return RuntimePlatform::Web;
#else
        return RuntimePlatform::Desktop;
#endif
    }
};

class Screen {
public:
    static void attach(DisplayHost* host) { host_ = host; }

    static int width();
    static int height();
    // 0 when the display does not report it; callers that divide by it must check.
    static float dpi();
    // In pixels, lower-left origin, y up (like the UI); inside the screen, never negative in size.
    static RectF safeArea();
    static RuntimePlatform platform();
    static const char* platformName(RuntimePlatform p);

    // For a test that must see another device than the one it runs on; cleared by clearOverrides.
    static void overrideSize(int w, int h);
    static void overrideDpi(float dpi);
    static void overrideInsets(ScreenInsets insets);
    static void overridePlatform(RuntimePlatform p);
    static void clearOverrides();

private:
    struct Overrides {
        bool size = false, dpi = false, insets = false, platform = false;
        int w = 0, h = 0;
        float dotsPerInch = 0;
        ScreenInsets safeInsets;
        RuntimePlatform kind = RuntimePlatform::Desktop;
    };
    static inline DisplayHost* host_ = nullptr;
    static Overrides over_;
};

}  // namespace plat
