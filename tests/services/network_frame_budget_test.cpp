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
    o.limits.totalMs = 9000;  // the server holds the request five seconds, then gives up itself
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

        Clock::duration longest{};
        const std::uint64_t drawnBefore = host.sdlRenderer().submitCount();
        run(100, &longest);
        const std::uint64_t drawn = host.sdlRenderer().submitCount() - drawnBefore;
        EXPECT_EQ(testsupport::TestWorld::countLog("Fetch encountered an error."), 0) << "the fetch was pending throughout";
        const double ms = std::chrono::duration<double, std::milli>(longest).count();
        std::printf("longest of 100 game frames (%llu drawn) during a silent fetch: %.3f ms\n",
                    static_cast<unsigned long long>(drawn), ms);
        EXPECT_LT(ms, 5.0);
    }
    app::useRemoteConfigOptions(app::remoteConfigOptionsFromSettings());
    plat::MainThread::clear();
    plat::setDataFolder("");
}

}  // namespace
