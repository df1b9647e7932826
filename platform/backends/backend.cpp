/*
 * Builds the host with the given name and copies over only the options that host takes, so callers
 * need not know either concrete type.
 */
#include "platform/backends/backend.h"

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/sdl/sdl_host.h"
#include "platform/engine/log.h"

namespace plat {

std::unique_ptr<Host> makeHost(std::string_view name, const HostOptions& options) {
    if (name == "sdl") {
        SdlHostOptions o;
        o.assetDir = options.assetDir;
        o.width = options.width;
        o.height = options.height;
        o.safeInsets = options.safeInsets;
        o.windowStatePath = options.windowStatePath;
        o.iconPath = options.iconPath;
        return makeSdlHost(o);
    }
    if (name == "headless") {
        HeadlessOptions o;
        o.assetDir = options.assetDir;
        // The window's width and height are not used here: the headless picture has its own
        // renderWidth and renderHeight.
        o.frameNs = options.fixedFrameNs;
        o.renderWidth = options.renderWidth;
        o.renderHeight = options.renderHeight;
        o.safeInsets = options.safeInsets;
        o.dpi = options.dpi;
        return makeHeadlessHost(o);
    }
    // Names must match exactly, case included.
    Log::Error("backend: unknown host \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace plat
