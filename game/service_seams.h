#pragma once
// Online services the game and its screens call but do not own: the analytics log, the banner
// advert shown with the pause menu and the themes, and the native advert asked for on Restart.
// Declared here, under every caller; the composition root connects them to the services. A call
// while nothing is connected logs one line naming the hook. A connected hook may throw: the pause
// menu must open whatever the banner does, so callers catch around showBanner.
#include <string_view>

#include "platform/engine/hook.h"

namespace shell_services {

inline plat::Hook<void(std::string_view event)> logEvent{"shell_services.logEvent"};
inline plat::Hook<void()> showBanner{"shell_services.showBanner"};
inline plat::Hook<void()> requestNativeAd{"shell_services.requestNativeAd"};

inline void LogEvent(std::string_view event) { logEvent(event); }

}  // namespace shell_services
