#pragma once
// Window space the game's layout must leave free at the bottom: a banner advert docked there.
// It is one value, kept in density-independent units (a phone's "dp": 360 of them span the
// play column), so everything that fits the picture to the window (camera, canvases, safe area)
// reads the same number and nothing of the game is ever drawn under the banner.
#include "platform/render/render_backend.h"

namespace plat {

class ReservedArea {
public:
    // Device-independent units to window pixels for a window of this size.
    static float pixelsPerDp(SizeF window);
    static void setBottomDp(float dp) { bottomDp_ = dp > 0 ? dp : 0; }
    static float bottomDp() { return bottomDp_; }
    // Never more than half the window, so a huge banner cannot squeeze the game to nothing.
    static float bottomPx(SizeF window);

private:
    static inline float bottomDp_ = 0;
};

}  // namespace plat
