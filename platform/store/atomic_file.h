#pragma once
// Files the game writes are replaced whole: a crash at any moment leaves the old or the new bytes.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Reading sits in engine so the scene loader can use it; whoever writes through here reads too.
#include "platform/engine/file_read.h"

namespace plat {

// Writes bytes to a temporary file in the same folder, fsyncs it, renames it over path and fsyncs
// the folder. On failure the target is untouched, the temporary file is removed, a line is logged
// and false is returned.
bool writeFileAtomic(const std::string& path, std::string_view bytes);

// Test hook: called after the temporary file is durable and before the rename.
void setAtomicWriteBeforeRenameHook(std::function<void(const std::string& tempPath)> hook);

}  // namespace plat
