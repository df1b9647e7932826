#include <cstdio>
#include <memory>
#include <string>
#include <time.h>

#include "app/asset_dir.h"
#include "app/boot.h"
#include "app/command_line.h"
#include "pieces/test_keys.h"
#include "platform/automation/script_driver.h"
#include "platform/backends/backend.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"
#include "platform/engine/quit_signals.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/store/data_folders.h"
#include "platform/store/prefs.h"
#include "platform/store/sqlite_pref_store.h"
#include "plenquor_version.h"

#ifndef PLENQUOR_SOURCE_ASSETS
#define PLENQUOR_SOURCE_ASSETS ""
#endif
#ifndef PLENQUOR_ASSETS_BESIDE_BINARY
#define PLENQUOR_ASSETS_BESIDE_BINARY "../share/plenquor"
#endif

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (parsed.exit) {
        std::fputs(parsed.out.c_str(), stdout);
        std::fputs(parsed.error.c_str(), stderr);
        return parsed.exitCode;
    }
    const CommandLine& cl = parsed.line;
    const bool headless = cl.headless;
    const std::string& script = cl.script;

    std::string assetError;
    const std::string assetDir = findAssetDir(
        {cl.assetDir, executablePath(argv[0]), PLENQUOR_ASSETS_BESIDE_BINARY, PLENQUOR_SOURCE_ASSETS}, assetError);
    if (assetDir.empty()) {
        std::fprintf(stderr, "plenquor: %s\n", assetError.c_str());
        return 1;
    }

    if (headless) plat::Log::setCapture(true);
    plat::Assets::setDir(assetDir);
    plat::Log::Info("plenquor " PLENQUOR_VERSION ", game files from " + assetDir);
    plat::Application::setHeadless(headless);
    plat::Application::setVersion(PLENQUOR_VERSION);
    if (!cl.dataDir.empty()) plat::setDataFolder(cl.dataDir);
    plat::Prefs::setStore(plat::SqlitePrefStore::open(plat::dataPath(plat::kPrefsFileName)));
    plat::installQuitSignals();
    TestKeys::enabled = cl.testKeys;
    // Every game deals afresh unless asked to replay one; the seed is in the log and the dump.
    const std::uint64_t seed = cl.seed ? *cl.seed : plat::Random::EntropySeed();
    plat::Random::InitState(seed);
    plat::Log::Info("seed " + std::to_string(seed));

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
    if (cl.width) options.width = options.renderWidth = *cl.width;
    if (cl.height) options.height = options.renderHeight = *cl.height;
    if (cl.safeArea) {
        const std::array<int, 4>& e = *cl.safeArea;
        options.safeInsets = {static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]),
                              static_cast<float>(e[3])};
    }
    options.windowStatePath = plat::dataPath("window.txt");
    options.iconPath = plat::Assets::path("icon.svg");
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

    if (cl.reportFirstFrame)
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
    runner.finishQuit();
    if (driver && driver->failed()) {
        std::fprintf(stderr, "plenquor: %s\n", driver->error().c_str());
        return 2;
    }
    return 0;
}
