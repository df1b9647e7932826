#include "platform/render/reserved_area.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// The play column is 9.6 x 16 units; a phone's portrait width is 360 dp.
constexpr float kColumnAspect = 9.6f / 16.0f;
constexpr float kColumnDp = 360.0f;
}  // namespace

float ReservedArea::pixelsPerDp(SizeF window) {
    const float column = std::min(window.w, window.h * kColumnAspect);
    return std::max(0.25f, column / kColumnDp);
}

float ReservedArea::bottomPx(SizeF window) {
    if (bottomDp_ <= 0 || window.h <= 0) return 0;
    return std::min(std::round(bottomDp_ * pixelsPerDp(window)), std::floor(window.h * 0.5f));
}

}  // namespace plat
