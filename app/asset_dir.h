#pragma once
// Where the game's files are: the folder given on the command line, else the installed folder
// beside the executable, else (for a developer build run from its build folder) the source tree.
#include <string>
#include <vector>

struct AssetSearch {
    std::string given;          // --assets; when set, nothing else is tried
    std::string executable;     // the running binary's path
    std::string besideBinary;   // relative to the binary's folder, e.g. "../share/plenquor"
    std::string sourceTree;     // empty when the build has none to offer
};

// The first folder that holds the scene; empty, with every folder tried in `error`, when none does.
std::string findAssetDir(const AssetSearch& search, std::string& error);

// The running binary's own path (through /proc), or `fallback` when the system does not say.
std::string executablePath(const std::string& fallback);
