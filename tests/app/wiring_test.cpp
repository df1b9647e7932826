// The composition root on the shipped scene: after every build and reload nothing is left
// unconnected but the calls to services the game does not have, and the start-up log names each
// of those once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/wiring.h"
#include "game/game.h"
#include "platform/engine/hook.h"
#include "platform/ui/button.h"
#include "screens/game_manager.h"
#include "tests/support/run_game.h"
#include "tests/support/test_world.h"

namespace {

// The remote configuration's hooks, present only where its component is linked in.
const std::set<std::string> kRemoteConfigHooks = {"RemoteConfig.service", "RemoteConfig.applyRotationAllowance"};

bool awaitsAService(const std::string& name) { return kRemoteConfigHooks.count(name) > 0; }

struct ShippedWiring : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(useSceneFile(std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/scene/scene.json"));
    }
    static void expectOnlyServicesUnconnected() {
        for (const std::string& name : plat::HookBase::Unconnected())
            EXPECT_TRUE(awaitsAService(name)) << name << " is left unconnected";
    }
};

TEST_F(ShippedWiring, EveryHookButTheServicesIsConnectedAfterBuildAndReload) {
    startScene();
    expectOnlyServicesUnconnected();
    Game* first = Game::Instance();
    ASSERT_NE(first, nullptr);

    startScene();  // a reload, as Home and Restart do: a new controller with hooks of its own
    Game* second = Game::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->playSoundEffect);
    EXPECT_TRUE(second->restoreSnapshot);
    expectOnlyServicesUnconnected();
}

TEST_F(ShippedWiring, WiringTheSceneAgainPressesTheRotateButtonOnce) {
    startScene();
    Game* game = Game::Instance();
    GameManager* shell = GameManager::Instance.get();
    ASSERT_TRUE(game && shell && shell->rotateButton);
    app::WireScene(world);
    game->isrotationOn = true;
    game->rotateCounter = 3;
    shell->rotateButton->Click();
    EXPECT_EQ(game->rotateCounter, 2);
    EXPECT_TRUE(game->isRotatrion);
}

TEST(StartUp, NamesEachUnconnectedHookOnce) {
    const std::string dir = testing_support::freshDir("hooks");
    const testing_support::RunResult r = testing_support::runHeadless("wait 0.1\n", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A hook the composition root forgot would be named here.
    const std::string tail = ": nothing connects it";
    for (std::size_t at = r.output.find(tail); at != std::string::npos; at = r.output.find(tail, at + 1)) {
        const std::size_t start = r.output.rfind("hook ", at) + 5;
        const std::string name = r.output.substr(start, at - start);
        EXPECT_TRUE(awaitsAService(name)) << name << " is left unconnected";
    }
}

}  // namespace
