// The remote configuration in the shipped scene, wired by the composition root: the allowance a
// game starts with, and a value activated while a game runs.
#include <gtest/gtest.h>

#include "app/online_services.h"
#include "game/game.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "services/remote_config.h"
#include "tests/platform/online/loopback_server.h"
#include "tests/platform/online/online_test_support.h"
#include "tests/support/test_world.h"

namespace {

struct RemoteConfigInGame : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(server.ok());
        ASSERT_NO_FATAL_FAILURE(useSceneFile(std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/scene/scene.json"));
        Game::GameStatus.set(1);  // not the first game ever, which zeroes the allowance
    }
    void TearDown() override {
        app::useRemoteConfigOptions(app::remoteConfigOptionsFromSettings());
        plat::MainThread::clear();
        TestWorld::TearDown();
    }
    void serve(const std::string& path) {
        plat::RemoteConfigOptions o;
        o.url = server.url(path);
        o.caFile = server.certFile();
        app::useRemoteConfigOptions(o);
    }
    void play() {
        plat::Object* play = world.FindPath("/HomeCanvas/Home/Play");
        ASSERT_NE(play, nullptr);
        play->GetComponent<plat::Button>()->Click();
        frames(3);
    }
    bool framesUntil(const std::function<bool()>& done) {
        return onlinetest::pumpUntil([&] {
            frame();
            return done();
        });
    }
    onlinetest::LoopbackServer server;
};

TEST_F(RemoteConfigInGame, AValueActivatedDuringAGameBecomesItsAllowance) {
    serve("/slow-good");
    startScene();
    play();
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->rotateCounter, 3) << "the game starts with the allowance held now: the default";
    ASSERT_TRUE(framesUntil([] { return testsupport::TestWorld::countLog("Fetch completed successfully!") == 1; }));
    ASSERT_TRUE(framesUntil([&] { return game->rotateCounter == 5; }));
    EXPECT_EQ(RemoteConfig::Instance->number_of_rotates_per_ad, 5) << "what the next rotate video grants";
    EXPECT_EQ(RemoteConfig::Instance->banner_ad, 1);
    EXPECT_EQ(RemoteConfig::Instance->native_ad, 0);

    // A new game is a new scene: the values stay, nothing is fetched again.
    startScene();
    play();
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(Game::Instance()->rotateCounter, 5);
    EXPECT_EQ(server.hits(), 1);
    EXPECT_EQ(countLog("Fetching data..."), 1);
}

TEST_F(RemoteConfigInGame, AReloadWhileTheFetchIsPendingReachesOnlyTheNewGame) {
    serve("/slow-good");
    startScene();
    play();
    startScene();  // Home: the first game is gone, the fetch still running
    ASSERT_TRUE(framesUntil([] { return testsupport::TestWorld::countLog("Fetch completed successfully!") == 1; }));
    frames(3);
    EXPECT_EQ(RemoteConfig::Instance->number_of_rotates_per_ad, 5);
    play();
    ASSERT_NE(Game::Instance(), nullptr);
    EXPECT_EQ(Game::Instance()->rotateCounter, 5);
}

}  // namespace
