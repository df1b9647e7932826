/*
 * Appends events as JSON lines to a file that is opened on the first recorded event and then kept
 * open. The settings, the descriptor and the tracked file size live in one State behind a mutex;
 * the public methods take the lock, and the helpers rely on their caller holding it. logEvent
 * builds the line, opens the file, rotates it if the line would pass the cap, writes, and undoes a
 * partial write so that the next line starts cleanly.
 */
#include "platform/online/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/store/data_folders.h"

namespace plat {
namespace {

// size mirrors the length of the open file and means nothing while fd is -1. Both the cap test and
// the undoing of a short write depend on it.
struct State {
    std::mutex mutex;
    bool enabled = false;
    bool warnedDisabled = false;
    bool failed = false;  // the file could not be used; logged once
    std::string folder;
    std::size_t cap = Analytics::kDefaultCapBytes;
    int fd = -1;
    std::size_t size = 0;
};

State& state() {
    static State s;
    return s;
}

// An empty folder means the data folder, looked up afresh on each call.
std::string pathIn(const State& s, std::string_view name) {
    const std::string folder = s.folder.empty() ? dataFolder() : s.folder;
    return folder + "/" + std::string(name);
}

void closeFile(State& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.size = 0;
}

// Cuts a last line that lost its end, so every line in the file is whole.
void dropTornTail(int fd, std::size_t& size) {
    // An empty file has no last byte to read, and size - 1 would wrap around.
    if (size == 0) return;
    char last = '\n';
    if (::pread(fd, &last, 1, static_cast<off_t>(size - 1)) != 1 || last == '\n') return;
    // Walk back to the previous newline in small blocks.
    char buf[4096];
    off_t end = static_cast<off_t>(size);
    off_t keep = 0;
    while (end > 0) {
        // With 5000 bytes the first block covers 904 to 4999 and the second 0 to 903.
        const off_t start = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
        const ssize_t n = ::pread(fd, buf, static_cast<std::size_t>(end - start), start);
        if (n <= 0) break;
        bool found = false;
        for (ssize_t i = n - 1; i >= 0; --i) {
            if (buf[i] == '\n') {
                // i counts within the block, so start + i is the newline's place in the file; one
                // more keeps the newline itself.
                keep = start + i + 1;
                found = true;
                break;
            }
        }
        if (found) break;
        end = start;
    }
    // The tracked size changes only once the cut has worked. If the file holds no newline at all,
    // keep is still 0 and everything goes.
    if (::ftruncate(fd, keep) == 0) {
        Log::Warning("analytics: dropped an unfinished last line (" + std::to_string(static_cast<off_t>(size) - keep) +
                     " bytes)");
        size = static_cast<std::size_t>(keep);
    }
}

bool openFile(State& s) {
    if (s.fd >= 0) return true;
    // A failure sticks, so later events neither retry nor log it again until setFolder() or
    // reset() clears the flag.
    if (s.failed) return false;
    const std::string path = pathIn(s, Analytics::kFileName);
    // O_NOFOLLOW and the regular-file check keep a planted link or device from receiving lines.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string why = fd < 0 ? std::strerror(errno) : "not a regular file";
        if (fd >= 0) ::close(fd);
        Log::Error("analytics: cannot use " + path + " (" + why + "); events are not recorded");
        s.failed = true;
        return false;
    }
    s.fd = fd;
    s.size = static_cast<std::size_t>(st.st_size);
    // Runs before any append; otherwise the new event would be glued to the torn line and spoil
    // both.
    dropTornTail(fd, s.size);
    return true;
}

// The file is closed first because openFile() returns early while a descriptor is held, and lines
// would follow the renamed file. The rename replaces the previous older file, so no third one
// builds up.
void rotate(State& s) {
    closeFile(s);
    const std::string cur = pathIn(s, Analytics::kFileName);
    const std::string old = pathIn(s, Analytics::kOlderFileName);
    if (::rename(cur.c_str(), old.c_str()) != 0)
        Log::Warning("analytics: cannot move " + cur + " aside (" + std::strerror(errno) + ")");
}

std::string nowUtc() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder of the milliseconds since the epoch is the part that strftime cannot print.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

}  // namespace

void Analytics::setCollectionEnabled(bool on) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.enabled = on;
}

bool Analytics::collectionEnabled() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.enabled;
}

void Analytics::logEvent(std::string_view name) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.enabled) {
        // Logged for the first dropped event only, so a game that runs with collection off does
        // not fill the log.
        if (!s.warnedDisabled) Log::Info("analytics: collection is off; \"" + std::string(name) + "\" not recorded");
        s.warnedDisabled = true;
        return;
    }
    nlohmann::json j;
    j["time"] = nowUtc();
    // A name with invalid UTF-8 is still recorded: the replace handler below substitutes the bad
    // bytes where the default would throw.
    j["name"] = std::string(name);
    // dump() escapes every control character, so a line never holds a newline of its own.
    const std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!openFile(s)) return;
    // With a cap of 100, a 20-byte line rotates a file of 90 bytes but still fits one of 80. An
    // empty file is never rotated, so a line longer than the cap is written all the same.
    if (s.size > 0 && s.size + line.size() > s.cap) {
        rotate(s);
        if (!openFile(s)) return;
    }
    const ssize_t n = ::write(s.fd, line.data(), line.size());
    if (n == static_cast<ssize_t>(line.size())) {
        s.size += line.size();
        return;
    }
    // A short write (disk full) would leave half a line: take it back.
    const int err = errno;
    // s.size is still the length before this line, so cutting to it removes just the partial
    // bytes. errno was saved first because ftruncate may overwrite it.
    if (n > 0 && ::ftruncate(s.fd, static_cast<off_t>(s.size)) != 0) {
        Log::Error("analytics: cannot take back a partial line; the file is closed");
        closeFile(s);
        s.failed = true;
        return;
    }
    Log::Warning("analytics: \"" + std::string(name) + "\" not recorded (" +
                 (n < 0 ? std::string(std::strerror(err)) : std::string("short write")) + ")");
}

void Analytics::setFolder(std::string folder) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    closeFile(s);
    s.folder = std::move(folder);
    // A failure in the old folder says nothing about the new one, so the next event may try to
    // open again.
    s.failed = false;
}

void Analytics::setCapBytes(std::size_t cap) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Takes effect at the next event; nothing is rotated here.
    s.cap = cap;
}

void Analytics::reset() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    closeFile(s);
    s.enabled = false;
    s.warnedDisabled = false;
    s.failed = false;
    s.folder.clear();
    s.cap = kDefaultCapBytes;
}

std::string Analytics::filePath() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return pathIn(s, kFileName);
}

}  // namespace plat
