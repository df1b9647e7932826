// plenquor [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--assets DIR] [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <time.h>

#include "game/boot.h"
#include "platform/automation/script_driver.h"
#include "platform/backends/backend.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/store/data_folders.h"
#include "platform/store/prefs.h"
#include "platform/store/sqlite_pref_store.h"

#ifndef PLENQUOR_ASSET_DIR
#define PLENQUOR_ASSET_DIR "assets"
#endif

namespace {

int usage(const char* message) {
    std::fprintf(stderr, "plenquor: %s\n", message);
    std::fprintf(stderr,
                 "usage: plenquor [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--assets DIR] "
                 "[--size WxH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string script, dataDir, assetDir = PLENQUOR_ASSET_DIR;
    std::uint64_t seed = 0;
    bool seeded = false;
    int width = 450, height = 900;
    bool reportFirstFrame = false;  // for the start-up benchmark
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--script") {
            const char* v = value("FILE");
            if (!v) return usage("--script needs a file");
            script = v;
        } else if (a == "--seed") {
            const char* v = value("N");
            char* end = nullptr;
            if (!v || (seed = std::strtoull(v, &end, 10), *end != '\0')) return usage("--seed needs a number");
            seeded = true;
        } else if (a == "--data-dir") {
            const char* v = value("DIR");
            if (!v) return usage("--data-dir needs a folder");
            dataDir = v;
        } else if (a == "--assets") {
            const char* v = value("DIR");
            if (!v) return usage("--assets needs a folder");
            assetDir = v;
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v || std::sscanf(v, "%dx%d", &width, &height) != 2 || width < 64 || height < 64)
                return usage("--size needs WxH, e.g. 450x900");
        } else if (a == "--report-first-frame") {
            reportFirstFrame = true;
        } else if (a == "--help" || a == "-h") {
            usage("help");
            return 0;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (!script.empty() && !headless) return usage("--script needs --headless");

    if (headless) plat::Log::setCapture(true);
    plat::Assets::setDir(assetDir);
    plat::Application::setHeadless(headless);
    if (!dataDir.empty()) plat::setDataFolder(dataDir);
    plat::Prefs::setStore(plat::SqlitePrefStore::open(plat::dataPath(plat::kPrefsFileName)));
    if (seeded) plat::Random::InitState(seed);

    std::unique_ptr<plat::ScriptDriver> driver;
    if (!script.empty()) {
        std::FILE* in = script == "-" ? stdin : std::fopen(script.c_str(), "r");
        if (!in) {
            std::fprintf(stderr, "plenquor: cannot read script %s\n", script.c_str());
            return 2;
        }
        driver = std::make_unique<plat::ScriptDriver>(in, script);
        if (!driver->applyPreamble()) {
            std::fprintf(stderr, "plenquor: %s\n", driver->error().c_str());
            return 2;
        }
    }

    plat::HostOptions options;
    options.assetDir = assetDir;
    options.width = width;
    options.height = height;
    std::unique_ptr<plat::Host> host = plat::makeHost(headless ? "headless" : "sdl", options);
    if (!host) {
        std::fprintf(stderr, "plenquor: cannot start the %s backend\n", headless ? "headless" : "sdl");
        return 1;
    }

    plat::World world;
    plat::Runner runner(*host, world);
    std::string bootError;
    if (!bootGame(world, assetDir, bootError)) {
        std::fprintf(stderr, "plenquor: %s\n", bootError.c_str());
        return 1;
    }

    if (reportFirstFrame)
        runner.afterRender = [&runner] {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::printf("first-frame %lld.%09ld\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
            std::fflush(stdout);
            runner.afterRender = nullptr;
        };

    for (;;) {
        if (driver && !driver->beforeFrame(runner)) break;
        if (!runner.frame()) break;
    }
    if (driver && driver->failed()) {
        std::fprintf(stderr, "plenquor: %s\n", driver->error().c_str());
        return 2;
    }
    return 0;
}
