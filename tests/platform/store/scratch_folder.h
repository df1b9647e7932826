/*
 * Ties a temporary folder and the log's capture state to the lifetime of objects, so a test that
 * stops early at a failed assertion still cleans up. The free functions read and write whole files
 * as raw bytes.
 */
#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards; and a guard
// that captures log lines for the test's duration.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace plat::test {

class ScratchFolder {
  public:
    ScratchFolder() {
        char name[] = "/tmp/plenquor-store-XXXXXX";
        // mkdtemp fills in the X's in place and returns null on failure, which leaves path_ empty.
        if (char* made = ::mkdtemp(name)) path_ = made;
    }
    ~ScratchFolder() {
        // With an error code remove_all reports trouble without throwing, which a destructor must
        // not do.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Direct entries only, in no particular order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename());
        return out;
    }

  private:
    std::string path_;
};

// A file that cannot be opened gives an empty string.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spill(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The log's state is global and the destructor sets fixed values, so an inner guard would end the
// capture of an outer one.
struct LogCapture {
    LogCapture() {
        Log::clearCaptured();
        Log::setCapture(true);
        Log::setEcho(false);
    }
    ~LogCapture() {
        Log::setCapture(false);
        Log::setEcho(true);
        Log::clearCaptured();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace plat::test
