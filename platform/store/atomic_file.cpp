#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/engine/log.h"

namespace plat {
namespace {

std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

std::function<void(const std::string&)>& beforeRenameHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string errorText(int err) {
    return std::strerror(err);
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool fsyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

}  // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
    // One fixed temporary name per target: a temporary left behind by a crash is simply truncated
    // and reused by the next write instead of piling up. The lock keeps two threads of this process
    // from sharing it.
    std::lock_guard<std::mutex> lock(writeMutex());
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + path + ": cannot create " + temp + ": " + errorText(errno));
        return false;
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Log::Error("Could not write " + path + ": " + errorText(err));
        return false;
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Log::Error("Could not write " + path + ": " + errorText(err));
        return false;
    }
    if (beforeRenameHook()) beforeRenameHook()(temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Log::Error("Could not replace " + path + ": " + errorText(err));
        return false;
    }
    // Until the folder is synced the rename itself may be lost on power failure; the caller is told,
    // although the new bytes are already in place.
    if (!fsyncFolder(folderOf(path))) {
        Log::Error("Could not flush the folder of " + path + ": " + errorText(errno));
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            Log::Warning("Could not read " + path + ": " + errorText(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Warning("Could not read " + path + ": not a regular file");
        ::close(fd);
        return false;
    }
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

void setAtomicWriteBeforeRenameHook(std::function<void(const std::string& tempPath)> hook) {
    std::lock_guard<std::mutex> lock(writeMutex());
    beforeRenameHook() = std::move(hook);
}

}  // namespace plat
