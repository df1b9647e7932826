// A preference database, as any bytes: the image is opened as the game opens its file, read whole,
// and written once; the store never fails and a value set is a value read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/store/sqlite_pref_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        plat::Log::setEcho(false);
        // A memory-backed folder where there is one: every set is synced.
        char name[] = "/dev/shm/plenquor-fuzz-XXXXXX";
        if (::access("/dev/shm", W_OK) != 0) std::snprintf(name, sizeof name, "/tmp/plenquor-fuzz-XXXXXX");
        const char* made = ::mkdtemp(name);
        if (made == nullptr) __builtin_trap();
        static std::string folder = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return folder;
    }();
    const std::string path = dir + "/prefs.sqlite";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    auto store = plat::SqlitePrefStore::open(path);
    for (const plat::PrefEntry& e : store->all()) {
        if (e.isText)
            (void)store->getText(e.key);
        else
            (void)store->getInt(e.key);
    }
    store->setInt("HighestScore", 123);
    store->setText("Themes", "Dark");
    if (store->getInt("HighestScore") != 123 || store->getText("Themes") != "Dark") __builtin_trap();
    return 0;
}
