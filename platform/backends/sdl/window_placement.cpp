#include "platform/backends/sdl/window_placement.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace plat {

namespace {

// Room left for the window manager's title bar and borders around the client area.
constexpr int kFrameMargin = 48;

long overlap(const WindowRect& a, const WindowRect& b) {
    const long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Scales w × h down (keeping its shape) until it fits into the area less the frame margin.
void fitInto(int& w, int& h, const WindowRect& area) {
    const int roomW = std::max(kMinWindowSide, area.w - kFrameMargin);
    const int roomH = std::max(kMinWindowSide, area.h - kFrameMargin);
    if (w > roomW || h > roomH) {
        const double scale = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
        w = std::max(kMinWindowSide, static_cast<int>(w * scale));
        h = std::max(kMinWindowSide, static_cast<int>(h * scale));
    }
}

WindowRect centred(int w, int h, const WindowRect& area) {
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

}  // namespace

WindowState placeWindow(const WindowRequest& r) {
    const WindowRect primary = r.usable.empty() ? WindowRect{0, 0, kPreferredWidth + kFrameMargin,
                                                              kPreferredHeight + kFrameMargin}
                                                : r.usable.front();
    if (r.width > 0 && r.height > 0) {
        // An asked-for size is kept as it is; only its place is chosen, title bar on screen.
        WindowRect at = centred(r.width, r.height, primary);
        at.x = std::max(at.x, primary.x);
        at.y = std::max(at.y, primary.y);
        return {at, false};
    }
    if (r.remembered && r.remembered->rect.w >= kMinWindowSide && r.remembered->rect.h >= kMinWindowSide) {
        // The display the window mostly lay on, if it is still there.
        const WindowRect& was = r.remembered->rect;
        const WindowRect* best = nullptr;
        long most = 0;
        for (const WindowRect& d : r.usable)
            if (long o = overlap(was, d); o > most) most = o, best = &d;
        if (best) {
            int w = was.w, h = was.h;
            fitInto(w, h, *best);
            const int x = std::clamp(was.x, best->x, std::max(best->x, best->x + best->w - w));
            const int y = std::clamp(was.y, best->y, std::max(best->y, best->y + best->h - h));
            return {{x, y, w, h}, r.remembered->fullscreen};
        }
    }
    int w = kPreferredWidth, h = kPreferredHeight;
    fitInto(w, h, primary);
    return {centred(w, h, primary), r.remembered && r.remembered->fullscreen};
}

std::string formatWindowState(const WindowState& s) {
    std::ostringstream out;
    out << "window " << s.rect.x << ' ' << s.rect.y << ' ' << s.rect.w << ' ' << s.rect.h << ' '
        << (s.fullscreen ? "fullscreen" : "windowed") << '\n';
    return out.str();
}

std::optional<WindowState> parseWindowState(const std::string& text) {
    std::istringstream in(text);
    std::string tag, mode, extra;
    long x = 0, y = 0, w = 0, h = 0;
    if (!(in >> tag >> x >> y >> w >> h >> mode) || tag != "window" || (in >> extra)) return std::nullopt;
    constexpr long kFar = 1'000'000;  // no display is this far out; anything beyond is garbage
    if (std::labs(x) > kFar || std::labs(y) > kFar || w < kMinWindowSide || h < kMinWindowSide || w > kFar ||
        h > kFar)
        return std::nullopt;
    if (mode != "fullscreen" && mode != "windowed") return std::nullopt;
    return WindowState{{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)},
                       mode == "fullscreen"};
}

}  // namespace plat
