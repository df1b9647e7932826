#pragma once
// Whole-file reads with a size limit, so a huge or special file put where data is expected cannot
// exhaust memory or block the game. The scene loader, settings and saves all read through here.
#include <cstddef>
#include <string>

namespace plat {

// Reads a whole file of at most maxBytes. False (and out empty) when it is missing, unreadable,
// not a regular file or larger than maxBytes; all but a missing file are logged. Never blocks on
// a FIFO or a device put in the file's place.
bool readFile(const std::string& path, std::string& out, std::size_t maxBytes = 1u << 20);

// Whether readFile could open path as a regular file, without reading it.
bool regularFileReadable(const std::string& path);

bool fileExists(const std::string& path);

}  // namespace plat
