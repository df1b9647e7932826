/*
 * Starts the game in a fixed order and then runs it a frame at a time. Session::start finds the
 * assets, sets the process-wide state (log, data folder, preferences, random seed), prepares the
 * script if there is one, and then creates the host, the world and the runner before booting the
 * scene. A failure on the way returns null with exitCode set. Afterwards the caller repeats
 * frame() until it returns false and then asks exitCode() for the result.
 */
#include "app/session.h"

#include <array>
#include <cstdio>
#include <time.h>

#include "app/asset_dir.h"
#include "app/boot.h"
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

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and deleting them needs the full definitions.
Session::Session() = default;
Session::~Session() = default;

std::unique_ptr<Session> Session::start(const CommandLine& cl, const std::string& argv0, int& exitCode) {
    const bool headless = cl.headless;
    const std::string& script = cl.script;
    // The early returns below rely on this 1; script problems change it to 2, and the last step of
    // a successful start sets 0.
    exitCode = 1;

    std::string assetError;
    // The braces fill AssetSearch by position: given folder, executable, folder beside the binary,
    // source tree.
    const std::string assetDir = findAssetDir(
        {cl.assetDir, executablePath(argv0), PLENQUOR_ASSETS_BESIDE_BINARY, PLENQUOR_SOURCE_ASSETS}, assetError);
    if (assetDir.empty()) {
        std::fprintf(stderr, "plenquor: %s\n", assetError.c_str());
        return nullptr;
    }

    if (headless) plat::Log::setCapture(true);
    plat::Assets::setDir(assetDir);
    plat::Log::Info("plenquor " PLENQUOR_VERSION ", game files from " + assetDir);
    plat::Application::setHeadless(headless);
    plat::Application::setVersion(PLENQUOR_VERSION);
    // Comes before the dataPath() calls below, which give the places of the preferences and the
    // window state.
    if (!cl.dataDir.empty()) plat::setDataFolder(cl.dataDir);
    plat::Prefs::setStore(plat::SqlitePrefStore::open(plat::dataPath(plat::kPrefsFileName)));
    plat::installQuitSignals();
    TestKeys::enabled = cl.testKeys;
    // Every game deals afresh unless asked to replay one; the seed is in the log and the dump.
    const std::uint64_t seed = cl.seed ? *cl.seed : plat::Random::EntropySeed();
    plat::Random::InitState(seed);
    plat::Log::Info("seed " + std::to_string(seed));

    std::unique_ptr<Session> s(new Session);
    if (!script.empty()) {
        std::FILE* in = script == "-" ? stdin : std::fopen(script.c_str(), "r");
        if (!in) {
            std::fprintf(stderr, "plenquor: cannot read script %s\n", script.c_str());
            exitCode = 2;
            return nullptr;
        }
        s->driver_ = std::make_unique<plat::ScriptDriver>(in, script);
        // The preamble is applied while neither host nor world exists yet.
        if (!s->driver_->applyPreamble()) {
            std::fprintf(stderr, "plenquor: %s\n", s->driver_->error().c_str());
            exitCode = 2;
            return nullptr;
        }
    }

    plat::HostOptions options;
    options.assetDir = assetDir;
    // One number sets both the window and the render size; without --size the defaults of
    // HostOptions stand.
    if (cl.width) options.width = options.renderWidth = *cl.width;
    if (cl.height) options.height = options.renderHeight = *cl.height;
    if (cl.safeArea) {
        // The order is left, top, right, bottom, as parseInsets stored it: "0,80,0,40" keeps 80
        // pixels free at the top and 40 at the bottom.
        const std::array<int, 4>& e = *cl.safeArea;
        options.safeInsets = {static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]),
                              static_cast<float>(e[3])};
    }
    options.windowStatePath = plat::dataPath("window.txt");
    options.iconPath = plat::Assets::path("icon.svg");
    s->host_ = plat::makeHost(headless ? "headless" : "sdl", options);
    if (!s->host_) {
        std::fprintf(stderr, "plenquor: cannot start the %s backend\n", headless ? "headless" : "sdl");
        return nullptr;
    }

    s->world_ = std::make_unique<plat::World>();
    // The runner is built on references to the host and the world. Session declares it after both,
    // so it is destroyed before them, also when a failed boot drops the session.
    s->runner_ = std::make_unique<plat::Runner>(*s->host_, *s->world_);
    std::string bootError;
    if (!bootGame(*s->world_, assetDir, bootError)) {
        std::fprintf(stderr, "plenquor: %s\n", bootError.c_str());
        return nullptr;
    }

    if (cl.reportFirstFrame) {
        plat::Runner& runner = *s->runner_;
        runner.afterRender = [&runner] {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            // Nanoseconds are padded to nine digits: 5 s and 42 ns print as 5.000000042.
            std::printf("first-frame %lld.%09ld\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
            // Flushed at once so that a program reading through a pipe sees the line while the
            // game is still running.
            std::fflush(stdout);
            // The hook removes itself as its last step, which limits the report to the first
            // render.
            runner.afterRender = nullptr;
        };
    }
    exitCode = 0;
    return s;
}

bool Session::frame() {
    // Calls after the end do nothing, so finishQuit() runs once even though the browser page also
    // calls frame() from outside its loop.
    if (ended_) return false;
    // The script goes first: when beforeFrame() says stop, the runner does not run another frame.
    if ((driver_ && !driver_->beforeFrame(*runner_)) || !runner_->frame()) {
        ended_ = true;
        runner_->finishQuit();
        return false;
    }
    return true;
}

// A failed script gives 2, the same code as a wrong command line, and its message is printed here
// rather than in frame().
int Session::exitCode() const {
    if (driver_ && driver_->failed()) {
        std::fprintf(stderr, "plenquor: %s\n", driver_->error().c_str());
        return 2;
    }
    return 0;
}
