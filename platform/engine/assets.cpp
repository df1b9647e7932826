/*
 * Holds the asset folder in a function-local static, created on first use, and joins relative
 * names to it.
 */
#include "platform/engine/assets.h"

#ifndef PLENQUOR_SOURCE_ASSET_DIR
#define PLENQUOR_SOURCE_ASSET_DIR "assets"
#endif

namespace plat {

namespace {
std::string& folder() {
    static std::string dir = PLENQUOR_SOURCE_ASSET_DIR;
    return dir;
}
}  // namespace

const std::string& Assets::dir() { return folder(); }

void Assets::setDir(std::string dir) { folder() = std::move(dir); }

std::string Assets::path(std::string_view name) {
    if (name.empty() || name.front() == '/') return std::string(name);
    std::string out = folder();
    // "assets" and "a.png" give "assets/a.png". An empty folder adds no slash, which would make
    // the name absolute.
    if (!out.empty() && out.back() != '/') out += '/';
    out.append(name.data(), name.size());
    return out;
}

}  // namespace plat
