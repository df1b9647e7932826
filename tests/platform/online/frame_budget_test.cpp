// The player never waits for the network: frames keep their pace, drawing included, while a
// fetch hangs on a server that does not answer.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/backends/headless/headless_host.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/online/remote_config_service.h"
#include "tests/platform/online/loopback_server.h"
#include "tests/platform/store/scratch_folder.h"

namespace plat {
namespace {

TEST(NetworkFrameBudget, NoFrameWaitsForASlowFetch) {
    test::LogCapture log;
    onlinetest::LoopbackServer server;
    ASSERT_TRUE(server.ok());
    World world;
    HeadlessHost host(HeadlessOptions{});
    Runner runner(host, world);

    RemoteConfigOptions o;
    o.url = server.url("/silent");
    o.caFile = server.certFile();
    o.limits.totalMs = 1500;
    HttpClient http;
    RemoteConfigService rc(http, o);
    std::optional<FetchOutcome> outcome;
    rc.fetch([&](FetchOutcome r) { outcome = r; });

    using Clock = std::chrono::steady_clock;
    // The first frame makes the render target and loads fonts; that cost is start-up's, not the
    // network's.
    host.requestRender();
    runner.frame();
    // A frame held up by the network would be slow in every window of 40 frames, the server
    // being silent throughout; a machine busy with other work can stall one now and then, so
    // the quietest window counts.
    double quietest = 1e9;
    Clock::duration longest{};
    int frames = 0, framesWhilePending = 0;
    auto next = Clock::now();
    const auto end = next + std::chrono::seconds(3);
    while (!outcome && Clock::now() < end) {
        next += std::chrono::milliseconds(10);  // the game's 100 frames a second
        std::this_thread::sleep_until(next);
        host.requestRender();  // every frame is drawn, as on a window
        const auto t0 = Clock::now();
        runner.frame();
        longest = std::max(longest, Clock::now() - t0);
        ++frames;
        if (!outcome) ++framesWhilePending;
        if (frames % 40 == 0) {
            quietest = std::min(quietest, std::chrono::duration<double, std::milli>(longest).count());
            longest = {};
        }
    }
    ASSERT_TRUE(outcome.has_value()) << "the fetch gives up by itself";
    EXPECT_EQ(*outcome, FetchOutcome::Faulted);
    EXPECT_GT(framesWhilePending, 40) << "frames ran while the server kept silent";
    std::printf("longest frame of the quietest 40 of %d during a silent fetch: %.3f ms\n", frames, quietest);
    EXPECT_LT(quietest, 5.0);
    MainThread::clear();
}

}  // namespace
}  // namespace plat
