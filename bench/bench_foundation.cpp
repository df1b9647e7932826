// Start-up, idle frame cost, allocations and peak memory of the shipped scene, headless.
// Prints medians; it is a measurement, not a test, and never fails on a figure.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "app/boot.h"
#include "platform/backends/backend.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"

#ifndef PLENQUOR_SOURCE_ASSET_DIR
#define PLENQUOR_SOURCE_ASSET_DIR "assets"
#endif

namespace {

std::size_t gAllocs = 0;
bool gCounting = false;

using bench::median;
using bench::threadCpuMs;

// Spawns the game with a script; gives wall milliseconds from the fork to the end of its first
// drawn frame (reported by the game on its monotonic clock) and to its exit, and its peak RSS.
bool runChild(const std::string& script, double& firstFrameMs, double& exitMs, long& maxRssKb) {
    const std::string dir = "/tmp/plenquor-bench-" + std::to_string(getpid());
    int fds[2];
    if (pipe(fds) != 0) return false;
    timespec t0{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(PLENQUOR_BINARY, PLENQUOR_BINARY, "--headless", "--script", script.c_str(), "--data-dir", dir.c_str(), "--seed", "1",
              "--report-first-frame", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid) return false;
    timespec t1{};
    clock_gettime(CLOCK_MONOTONIC, &t1);
    auto ms = [](timespec a, timespec b) { return static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-6; };
    exitMs = ms(t0, t1);
    firstFrameMs = -1;
    long long sec = 0;
    long nsec = 0;
    std::size_t at = out.find("first-frame ");
    if (at != std::string::npos && std::sscanf(out.c_str() + at, "first-frame %lld.%ld", &sec, &nsec) == 2)
        firstFrameMs = ms(t0, timespec{static_cast<time_t>(sec), nsec});
    maxRssKb = ru.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void* operator new(std::size_t n) {
    if (gCounting) ++gAllocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
    // 1. Process start to the first drawn frame: the script asks for a picture of frame 1.
    const std::string shotScript = "/tmp/plenquor-bench-first.txt";
    const std::string idleScript = "/tmp/plenquor-bench-idle.txt";
    {
        FILE* f = std::fopen(shotScript.c_str(), "w");
        std::fprintf(f, "shot /tmp/plenquor-bench-first.png\n");
        std::fclose(f);
        f = std::fopen(idleScript.c_str(), "w");
        std::fprintf(f, "shot /tmp/plenquor-bench-a.png\nwait 3\nclick /HomeCanvas/Home/Play\nwait 2\nshot /tmp/plenquor-bench-b.png\n");
        std::fclose(f);
    }
    std::vector<double> starts, exits;
    long rss = 0, peakRss = 0;
    for (int i = 0; i < 15; ++i) {
        double first = 0, exit = 0;
        if (!runChild(shotScript, first, exit, rss)) {
            std::fprintf(stderr, "bench: the game failed to run\n");
            return 1;
        }
        starts.push_back(first);
        exits.push_back(exit);
    }
    double ms = 0, ms2 = 0;
    if (runChild(idleScript, ms2, ms, peakRss)) {
        std::printf("peak RSS, 5 s headless with two pictures and Play: %.1f MB\n", static_cast<double>(peakRss) / 1024.0);
    }
    std::printf("start to first rendered frame, median of %zu: %.1f ms (to the exit, after writing the PNG: %.1f ms)\n",
                starts.size(), median(starts), median(exits));

    // 2. Idle frames of the home screen in this process.
    plat::Log::setEcho(false);
    plat::HostOptions options;
    options.assetDir = PLENQUOR_SOURCE_ASSET_DIR;
    auto host = plat::makeHost("headless", options);
    plat::World world;
    plat::Runner runner(*host, world);
    std::string error;
    if (!bootGame(world, options.assetDir, error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 400; ++i) runner.frame();  // past the splash and any start-up work
    std::vector<double> frames;
    std::size_t allocsInIdle = 0;
    for (int i = 0; i < 2000; ++i) {
        gAllocs = 0;
        gCounting = true;
        double t0 = threadCpuMs();
        runner.frame();
        double t1 = threadCpuMs();
        gCounting = false;
        allocsInIdle += gAllocs;
        frames.push_back(t1 - t0);
    }
    std::printf("idle frame CPU (home screen, no picture), median of %zu: %.4f ms\n", frames.size(), median(frames));
    std::printf("heap allocations in %zu idle frames: %zu\n", frames.size(), allocsInIdle);

    // 3. A scene reload, as Home and Restart do: the frame that tears the scene down and
    //    builds it again from its description.
    std::vector<double> reloads;
    for (int i = 0; i < 30; ++i) {
        world.LoadScene(0);
        auto t0 = std::chrono::steady_clock::now();
        runner.frame();
        reloads.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        for (int k = 0; k < 5; ++k) runner.frame();
    }
    std::printf("scene reload frame (Home), median of %zu: %.2f ms\n", reloads.size(), median(reloads));
    return 0;
}
