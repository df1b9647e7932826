#include "platform/engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/log.h"

namespace plat {
namespace {

std::string errorText(int err) {
    return std::strerror(err);
}

// Opening a FIFO for reading waits for a writer, and reading a device may never end: the open does
// not block, and anything but a regular file is refused before a byte is read.
int openRegular(const std::string& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Log::Warning("Could not read " + path + ": " + errorText(errno));
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Warning("Could not read " + path + ": not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool regularFileReadable(const std::string& path) {
    struct stat st {};
    const int fd = openRegular(path, st);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool readFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    struct stat st {};
    const int fd = openRegular(path, st);
    if (fd < 0) return false;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        Log::Warning("Could not read " + path + ": " + std::to_string(st.st_size) +
                     " bytes is more than the " + std::to_string(maxBytes) + " allowed");
        ::close(fd);
        return false;
    }
    // Read up to one byte past the limit so a file that grows while we read is still caught.
    const std::size_t cap = maxBytes == static_cast<std::size_t>(-1) ? maxBytes : maxBytes + 1;
    std::string data(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    while (true) {
        if (got == data.size()) {
            if (data.size() >= cap) break;
            data.resize(std::min(data.size() * 2, cap));
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            Log::Warning("Could not read " + path + ": " + errorText(err));
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        Log::Warning("Could not read " + path + ": more than the " + std::to_string(maxBytes) +
                     " bytes allowed");
        return false;
    }
    data.resize(got);
    out = std::move(data);
    return true;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace plat
