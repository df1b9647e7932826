#pragma once
// Picks a host by name, so the app and the tests never include a particular backend.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/loop/host.h"

namespace plat {

struct HostOptions {
    std::string assetDir;
    int width = 0;  // window, logical pixels ("sdl"); 0 × 0: remembered, or fitted to the display
    int height = 0;
    std::string windowStatePath;  // "sdl": where the window's size, place and full screen are kept
    std::string iconPath;         // "sdl": the window icon (SVG)
    std::int64_t fixedFrameNs = 10'000'000;  // frame time ("headless")
    int renderWidth = 540;                   // off-screen picture, pixels ("headless")
    int renderHeight = 960;
    ScreenInsets safeInsets;  // both hosts; none by default
    float dpi = 160;          // "headless" only: a window reports its display's
};

// "sdl" or "headless"; null and a log line for an unknown name or a window that cannot open.
// A headless host can be reached again with dynamic_cast<HeadlessHost*> to push input.
std::unique_ptr<Host> makeHost(std::string_view name, const HostOptions& options);

}  // namespace plat
