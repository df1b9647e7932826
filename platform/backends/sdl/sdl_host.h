#pragma once
// The desktop host: a resizable portrait window through SDL2, frame pacing, input, sound.
#include <memory>
#include <string>

#include "platform/loop/host.h"

namespace plat {

struct SdlHostOptions {
    std::string assetDir;
    int width = 450;  // logical window size; the drawing is in real (high-DPI) pixels
    int height = 900;
    std::string boldFont;     // empty: the default Quicksand Bold
    std::string regularFont;  // empty: the default Quicksand Medium
    ScreenInsets safeInsets;  // none on a desktop, unless a run tries a phone's shape
};

// Events: the mouse (left button) and the first finger are pointer 0, further fingers 1, 2, ...;
// positions and Resize sizes (x, y) are in output pixels. F11 toggles full screen here and is
// also delivered. pollEvents replaces the vector's contents.
// Null (and a log line) when no window can be made.
std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options);

}  // namespace plat
