// What the player pays while the game's own fetch hangs on a server that never answers: the
// shipped scene, booted as the binary boots it, a game on the board, every frame drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/boot.h"
#include "app/online_services.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/engine/assets.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/store/data_folders.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "tests/platform/online/loopback_server.h"
#include "tests/platform/store/scratch_folder.h"
#include "tests/support/test_world.h"

namespace {

TEST(GameFrameBudget, NoFrameOfAGameWaitsForTheRemoteConfiguration) {
    plat::test::ScratchFolder dir;
    plat::test::LogCapture log;
    onlinetest::LoopbackServer server;
    ASSERT_TRUE(server.ok());
    plat::setDataFolder(dir.path());
    plat::Prefs::setStore(nullptr);
    plat::Assets::setDir(PLENQUOR_SOURCE_ASSET_DIR);
    plat::RemoteConfigOptions o;
    o.url = server.url("/silent");
    o.caFile = server.certFile();
    o.limits.totalMs = 7500;  // well past the splash and three measuring windows
    app::useRemoteConfigOptions(o);
    {
        plat::World world;
        plat::HeadlessHost host(plat::HeadlessOptions{});
        plat::Runner runner(host, world);
        std::string error;
        ASSERT_TRUE(bootGame(world, PLENQUOR_SOURCE_ASSET_DIR, error)) << error;

        using Clock = std::chrono::steady_clock;
        auto run = [&](int n, Clock::duration* longest) {
            auto next = Clock::now();
            for (int i = 0; i < n; ++i) {
                next += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(next);
                host.requestRender();
                const auto t0 = Clock::now();
                runner.frame();
                if (longest) *longest = std::max(*longest, Clock::now() - t0);
            }
        };
        run(320, nullptr);  // the splash, and the first drawing of every picture
        plat::Object* play = world.FindPath("/HomeCanvas/Home/Play");
        ASSERT_NE(play, nullptr);
        play->GetComponent<plat::Button>()->Click();
        run(30, nullptr);  // the board's pictures are drawn the first time
        ASSERT_EQ(server.hits(), 1);
        ASSERT_FALSE(testsupport::TestWorld::countLog("Fetch encountered an error.")) << "still waiting";

        // A frame held up by the network would be slow in every window, the server being silent
        // throughout; a machine busy with other work can stall one window now and then, so the
        // quietest of three counts.
        double ms = 1e9;
        std::uint64_t drawn = 0;
        for (int window = 0; window < 3 && ms >= 5.0; ++window) {
            Clock::duration longest{};
            const std::uint64_t drawnBefore = host.sdlRenderer().submitCount();
            run(100, &longest);
            drawn = host.sdlRenderer().submitCount() - drawnBefore;
            ms = std::min(ms, std::chrono::duration<double, std::milli>(longest).count());
        }
        EXPECT_EQ(testsupport::TestWorld::countLog("Fetch encountered an error."), 0) << "the fetch was pending throughout";
        std::printf("longest of 100 game frames (%llu drawn) during a silent fetch: %.3f ms\n",
                    static_cast<unsigned long long>(drawn), ms);
        EXPECT_LT(ms, 5.0);
    }
    app::useRemoteConfigOptions(app::remoteConfigOptionsFromSettings());
    plat::MainThread::clear();
    plat::setDataFolder("");
}

}  // namespace
