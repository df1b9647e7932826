// Frame pacing in a real window (needs a display; under Xvfb: DISPLAY=:N): the intervals between
// frames and the CPU they cost on the home screen and during a drag that moves the finger every
// frame, through the same loop and input path as a player's. Prints percentiles; a measurement,
// not a test.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/boot.h"
#include "bench/bench_clock.h"
#include "game/game.h"
#include "platform/backends/backend.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/store/data_folders.h"
#include "platform/store/memory_pref_store.h"
#include "platform/store/prefs.h"

#ifndef PLENQUOR_SOURCE_ASSET_DIR
#define PLENQUOR_SOURCE_ASSET_DIR "assets"
#endif

namespace {

double processCpuMs() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
    return ms(ru.ru_utime) + ms(ru.ru_stime);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

plat::InputEvent pointer(plat::InputEvent::Kind kind, float x, float y) {
    plat::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// Runs frames for the given wall time; each frame may inject input first.
template <class BeforeFrame>
void phase(const char* what, plat::Runner& runner, double seconds, BeforeFrame before) {
    std::vector<double> intervals;
    const double start = bench::wallUs(), cpu0 = processCpuMs();
    double last = start;
    int frames = 0;
    while (bench::wallUs() - start < seconds * 1e6) {
        before(frames);
        runner.frame();
        const double now = bench::wallUs();
        intervals.push_back((now - last) / 1e3);
        last = now;
        ++frames;
    }
    const double wall = (bench::wallUs() - start) / 1e3, cpu = processCpuMs() - cpu0;
    std::printf("%-22s %5.1f frames/s  interval p1 %.2f  p50 %.2f  p99 %.2f ms  CPU %.0f %% of a core\n", what,
                frames / (wall / 1e3), percentile(intervals, 1), percentile(intervals, 50), percentile(intervals, 99),
                cpu / wall * 100);
}

}  // namespace

int main() {
    plat::Log::setEcho(false);
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("bench_frame_pacing: no DISPLAY; run it under Xvfb (DISPLAY=:N)\n");
        return 0;
    }
    plat::Prefs::setStore(std::make_unique<plat::MemoryPrefStore>());
    Game::GameStatus = 1;  // a player past the first game: Play opens the board
    plat::HostOptions options;
    options.assetDir = PLENQUOR_SOURCE_ASSET_DIR;
    options.width = 450;
    options.height = 900;
    auto host = plat::makeHost("sdl", options);
    if (!host) {
        std::printf("bench_frame_pacing: no window\n");
        return 1;
    }
    plat::World world;
    plat::Runner runner(*host, world);
    std::string error;
    if (!bootGame(world, options.assetDir, error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    auto nothing = [](int) {};
    phase("splash and home", runner, 4, nothing);
    phase("home screen", runner, 3, nothing);
    runner.inject(pointer(plat::InputEvent::Kind::PointerDown, 225, 572));
    runner.inject(pointer(plat::InputEvent::Kind::PointerUp, 225, 572));
    phase("to the board", runner, 1.5, nothing);
    phase("idle board", runner, 3, nothing);
    runner.inject(pointer(plat::InputEvent::Kind::PointerDown, 225, 730));
    phase("drag, a move a frame", runner, 3, [&runner](int i) {
        runner.inject(pointer(plat::InputEvent::Kind::PointerMove, 60.0f + static_cast<float>(i % 30) * 11.0f,
                              260.0f + static_cast<float>((i / 30) % 28) * 10.0f));
    });
    runner.inject(pointer(plat::InputEvent::Kind::PointerUp, 225, 730));
    runner.frame();
    return 0;
}
