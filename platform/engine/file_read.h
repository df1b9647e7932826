#pragma once
// Whole-file reads with a size limit, so a huge or special file put where data is expected cannot
// exhaust memory or block the game. The scene loader, settings and saves all read through here.
#include <cstddef>
#include <string>

namespace plat {

// Reads a whole file of at most maxBytes. False (and out empty) when it is missing, unreadable
// or larger than maxBytes; only the last two are logged.
bool readFile(const std::string& path, std::string& out, std::size_t maxBytes = 1u << 20);

bool fileExists(const std::string& path);

}  // namespace plat
