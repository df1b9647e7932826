#pragma once
// Online services the screens call but do not own: the analytics log, the banner advert shown
// with the pause menu and the native advert asked for on Restart. Each service installs its hook
// when it exists; until then the call does nothing. A hook may throw: the pause menu must open
// whatever the banner does, so callers catch around showBanner.
#include <functional>
#include <string_view>

namespace shell_services {

inline std::function<void(std::string_view event)> logEvent;
inline std::function<void()> showBanner;
inline std::function<void()> requestNativeAd;

inline void LogEvent(std::string_view event) {
    if (logEvent) logEvent(event);
}

}  // namespace shell_services
