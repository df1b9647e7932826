// The game-over screen's score share on the shipped scene: the score of the game that just ended,
// or 0 before any game has ended since the scene was loaded.
#include <gtest/gtest.h>

#include "game/game.h"
#include "persistence/score_manager.h"
#include "platform/device/share_sheet.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kScoreShare = "/PopupCanvas/GameOverFlow/GameOver/Screen/Card/ShareButton";

struct ScoreShare : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(useSceneFile(std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/scene/scene.json"));
        plat::ShareSheet::clearShares();
        plat::ShareSheet::setNoticePresenter([](const std::string&, const std::string&, std::function<void()>) {});
    }
    void TearDown() override {
        plat::ShareSheet::setNoticePresenter(nullptr);
        plat::ShareSheet::clearShares();
        TestWorld::TearDown();
    }
    const plat::ShareRequest& press() {
        plat::Object* b = world.FindPath(kScoreShare);
        EXPECT_NE(b, nullptr);
        if (b) b->GetComponent<plat::Button>()->Click();
        frame();
        return plat::ShareSheet::shares().back();
    }
};

TEST_F(ScoreShare, SharesTheFinalScoreAsTextOnly) {
    startScene();
    ASSERT_EQ(press().text, "Plenquor Puzzle Game \n 0") << "no game has ended in this scene";
    EXPECT_EQ(plat::ShareSheet::shares().back().subject, "Plenquoru ");
    EXPECT_TRUE(plat::ShareSheet::shares().back().filePath.empty());

    ScoreManager::currentScore = 23;
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    game->SkipButton();  // the revive offer's Skip opens the game-over screen
    frame();
    const plat::ShareRequest& after = press();
    EXPECT_EQ(after.text, "Plenquor Puzzle Game \n 23");
    EXPECT_EQ(countLog("Share btn working"), 2);
    EXPECT_EQ(plat::ShareSheet::shares().size(), 2u);
}

}  // namespace
