/*
 * Works out the per-user data and cache folders and creates them as they are asked for. A request
 * takes the lock, picks the override, an XDG variable or a place under the home folder, and passes
 * the result through ensured. The lock guards the override and the set of paths already reported.
 */
#include "platform/store/data_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/engine/log.h"

namespace plat {
namespace {

struct Folders {
    std::mutex mutex;
    std::string dataOverride;
    std::set<std::string> reported;  // failed and logged already
};

Folders& folders() {
    static Folders f;
    return f;
}

// Relative values are ignored, as the XDG base directory rules ask.
std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

// Falls back from HOME to the password database, then to the current folder, so the result is
// never empty.
std::string home() {
    std::string h = absoluteEnv("HOME");
    if (!h.empty()) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return ".";
}

std::string userFolder(const char* xdgVariable, const char* fallbackUnderHome) {
    std::string base = absoluteEnv(xdgVariable);
    if (base.empty()) base = home() + fallbackUnderHome;
    return base + "/plenquor";
}

// Creates one level per slash: "/a/b" tries "/a" at i = 2 and "/a/b" at i = 4. Starting at 1 skips
// the leading slash, which would give an empty name.
bool makeFolders(const std::string& path, std::string& why) {
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
        why = part + ": " + std::strerror(errno);
        return false;
    }
    // EEXIST is also what mkdir reports for a plain file, so only this check proves that the full
    // path is a folder.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = path + " is not a folder";
        return false;
    }
    return true;
}

// Tried on every call, so a folder removed while the game runs comes back; a failure is logged
// once per path. Caller holds the lock.
std::string ensured(std::string path) {
    std::string why;
    if (!makeFolders(path, why) && folders().reported.insert(path).second)
        Log::Error("Could not create the folder " + path + " (" + why + ")");
    return path;
}

std::string dataFolderLocked() {
    const Folders& f = folders();
    return f.dataOverride.empty() ? userFolder("XDG_DATA_HOME", "/.local/share") : f.dataOverride;
}

}  // namespace

std::string dataFolder() {
    std::lock_guard<std::mutex> lock(folders().mutex);
    return ensured(dataFolderLocked());
}

std::string cacheFolder() {
    std::lock_guard<std::mutex> lock(folders().mutex);
    const Folders& f = folders();
    return ensured(f.dataOverride.empty() ? userFolder("XDG_CACHE_HOME", "/.cache")
                                          : f.dataOverride + "/cache");
}

// Trailing slashes go so that "/x/" yields "/x/cache", not "/x//cache"; a lone "/" stays.
void setDataFolder(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::lock_guard<std::mutex> lock(folders().mutex);
    folders().dataOverride = std::move(path);
}

std::string dataPath(std::string_view fileName) {
    // dataFolder takes the non-recursive lock itself, so it must not be held here.
    return dataFolder() + "/" + std::string(fileName);
}

}  // namespace plat
