#pragma once
// The desktop host: a resizable portrait window through SDL2, frame pacing, input, sound.
#include <memory>
#include <string>

#include "platform/loop/host.h"

namespace plat {

struct SdlHostOptions {
    std::string assetDir;
    // Logical window size (the drawing is in real, high-DPI pixels); 0 × 0 lets the window pick
    // the remembered size, or one that fits the display's usable area.
    int width = 0;
    int height = 0;
    std::string windowStatePath;  // where size, place and full screen are remembered; empty: nowhere
    std::string iconPath;         // an SVG for the window manager; empty: none
    std::string boldFont;     // empty: the default Quicksand Bold
    std::string regularFont;  // empty: the default Quicksand Medium
    ScreenInsets safeInsets;  // none on a desktop, unless a run tries a phone's shape
};

// Events: the mouse (left button) and the first finger are pointer 0, further fingers 1, 2, ...;
// positions and Resize sizes (x, y) are in output pixels. Ctrl+Q is a Quit event, like closing
// the window; gamepad buttons arrive as keys. pollEvents replaces the vector's contents.
// Null (and a log line) when no window can be made.
std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options);

}  // namespace plat
