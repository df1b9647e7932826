/*
 * Collects candidate folders in order of preference and returns the first one that contains the
 * scene file. A folder given by the caller replaces the other candidates instead of heading them.
 */
#include "app/asset_dir.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Only the scene makes a folder the game's: a stray "share/plenquor" without it is not enough.
constexpr const char* kMarker = "scene/scene.json";

// The error_code overload makes a missing or unreadable path count as "no" instead of throwing.
bool holdsTheGame(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / kMarker, ec);
}

}  // namespace

std::string findAssetDir(const AssetSearch& search, std::string& error) {
    std::vector<fs::path> tried;
    if (!search.given.empty()) {
        tried.emplace_back(search.given);
    } else {
        // With "/opt/g/bin/plenquor" and "../share/plenquor" this gives "/opt/g/share/plenquor";
        // the ".." is folded in the text alone, without looking at the disk.
        if (!search.executable.empty() && !search.besideBinary.empty())
            tried.push_back((fs::path(search.executable).parent_path() / search.besideBinary).lexically_normal());
        if (!search.sourceTree.empty()) tried.emplace_back(search.sourceTree);
    }
    for (const fs::path& dir : tried)
        if (holdsTheGame(dir)) return dir.string();
    error = "cannot find the game's files (" + std::string(kMarker) + ") in";
    for (const fs::path& dir : tried) error += " " + dir.string();
    if (tried.empty()) error += " any folder";
    // The hint is left out when a folder was given, since the player has already used the option.
    if (search.given.empty()) error += "; name the folder with --assets DIR";
    return {};
}

std::string executablePath(const std::string& fallback) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return fallback;
    return self.string();
}
