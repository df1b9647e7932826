#pragma once
// Files the game writes are replaced whole: a crash at any moment leaves the old or the new bytes.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// Writes bytes to a temporary file in the same folder, fsyncs it, renames it over path and fsyncs
// the folder. On failure the target is untouched, the temporary file is removed, a line is logged
// and false is returned.
bool writeFileAtomic(const std::string& path, std::string_view bytes);

// Reads a whole file of at most maxBytes. False (and out empty) when it is missing, unreadable
// or larger than maxBytes; only the last two are logged.
bool readFile(const std::string& path, std::string& out, std::size_t maxBytes = 1u << 20);

bool fileExists(const std::string& path);

// Test hook: called after the temporary file is durable and before the rename.
void setAtomicWriteBeforeRenameHook(std::function<void(const std::string& tempPath)> hook);

}  // namespace plat
