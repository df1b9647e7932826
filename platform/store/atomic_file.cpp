#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/engine/log.h"
#include "platform/store/durable_writes.h"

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
    const bool flushed = fsyncFolder(folderOf(path));
    if (!flushed) Log::Error("Could not flush the folder of " + path + ": " + errorText(errno));
    announceDurableWrite();
    return flushed;
}

void setAtomicWriteBeforeRenameHook(std::function<void(const std::string& tempPath)> hook) {
    std::lock_guard<std::mutex> lock(writeMutex());
    beforeRenameHook() = std::move(hook);
}

}  // namespace plat
