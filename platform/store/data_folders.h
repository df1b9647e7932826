#pragma once
// Where the game keeps its files: one data folder and one cache folder per user.
#include <string>
#include <string_view>

namespace plat {

// The preference database, inside the data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

// $XDG_DATA_HOME/plenquor, else ~/.local/share/plenquor, unless setDataFolder chose another.
// Created (with its parents) when asked for; a failure is logged and the path returned anyway.
std::string dataFolder();
// $XDG_CACHE_HOME/plenquor, else ~/.cache/plenquor; "<data folder>/cache" when the data folder
// was chosen with setDataFolder, so one flag moves everything the game writes.
std::string cacheFolder();
// For --data-dir; an empty path goes back to the per-user folder.
void setDataFolder(std::string path);
// A file in the data folder.
std::string dataPath(std::string_view fileName);

}  // namespace plat
