// The ad manager and the rewarded-video pipeline on the shipped scene, for the paths no button
// of the scene reaches: the manager kept across a reload, the piece's video-gated turn with its
// loading overlay, the back key and a load that never answers, and the rotate grant's bounds.
#include <gtest/gtest.h>

#include "game/game.h"
#include "pieces/block.h"
#include "pieces/block_data.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/online/ad_network.h"
#include "platform/online/ad_rewarded.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_item.h"
#include "screens/game_manager.h"
#include "screens/home_screen_panel.h"
#include "services/adv_manager.h"
#include "services/remote_config.h"
#include "services/reward.h"
#include "tests/support/test_world.h"

namespace {

struct ShippedAds : testsupport::TestWorld {
    bool backKey = false;

    void SetUp() override {
        TestWorld::SetUp();
        plat::Input::reset();
        plat::Prefs::store().setInt("Gamestatus", 1);
        GameManager::gameWasQuit = false;
        plat::AdNetwork::get().reset();
        plat::AdSettings& s = plat::AdNetwork::get().settings();
        s.latencySeconds = 0;
        s.videoSeconds = 1;
        world.onEvents = [this] {
            plat::Input::beginFrame();
            if (backKey) {
                plat::InputEvent e;
                e.kind = plat::InputEvent::Kind::KeyDown;
                e.key = plat::Key::Back;
                plat::Input::apply(e, false);
                backKey = false;
            }
        };
        ASSERT_NO_FATAL_FAILURE(useSceneFile(std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/scene/scene.json"));
    }
    void TearDown() override {
        plat::AdNetwork::get().reset();
        plat::Input::reset();
        TestWorld::TearDown();
    }
    void play() {
        world.FindPath("/HomeCanvas")->GetComponent<HomeScreenPanel>()->PlayGameBtn();
        frames(3);
    }
    vantrel::Reward* reward() { return AdvManager::inst->Reward.get(); }
    GameManager* shell() { return GameManager::Instance.get(); }
    bool loadingShown() { return shell()->adsLoadingPanel->activeSelf(); }
    bool boardTouch() { return world.FindPath("/PlayArea")->GetComponent<plat::TouchItem>()->enabled; }
    Block* turnable() {
        Block* b = Game::Instance()->listBlockQueue.front().get();
        for (int i = 0; i < 200 && (b->blockType == BlockType::I1 || b->blockType == BlockType::O); ++i) b->setType(10, 0);
        return b;
    }
};

TEST_F(ShippedAds, ASecondManagerBuiltByAReloadGoesAndTheFirstKeepsItsLoadedVideo) {
    startScene();
    frames(2);
    AdvManager* first = AdvManager::inst.get();
    ASSERT_TRUE(first);
    ASSERT_TRUE(reward()->rewardedAd && reward()->rewardedAd->IsLoaded());
    const plat::RewardedAd* video = reward()->rewardedAd.get();

    startScene();  // Home or Restart: the scene again
    frames(2);
    EXPECT_EQ(AdvManager::inst.get(), first);
    int managers = 0;
    for (plat::Object* root : world.roots()) managers += root->name == "AdvManager" && !root->isDestroyed();
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(reward()->rewardedAd.get(), video);
    EXPECT_TRUE(video->IsLoaded());
    EXPECT_EQ(plat::AdNetwork::get().loadsStarted(plat::AdFormat::Rewarded), 1);
    // It works the new scene's board: its touch item is the one the reload built.
    EXPECT_EQ(reward()->touchActive.get(), world.FindPath("/PlayArea")->GetComponent<plat::TouchItem>());
}

// The first turn is free; the next asks for a video. With none loaded the loading overlay shows
// and the board is locked; the back key takes the overlay away and gives the board back, and the
// video that loads later has nothing to hide. Asked again, the video plays and its reward
// completes the turn.
TEST_F(ShippedAds, ThePiecesPaidTurnWaitsBehindTheOverlayUntilTheVideoIsWatched) {
    plat::AdNetwork::get().settings().latencySeconds = 3;
    startScene();
    play();
    Block* piece = turnable();
    const int r0 = piece->curentRotateIndex;
    piece->BlockRotate2();
    EXPECT_EQ(piece->curentRotateIndex, Block::NextRotateIndex(piece->blockType, r0));
    EXPECT_FALSE(piece->isRotate);
    const int r1 = piece->curentRotateIndex;

    piece->BlockRotate2();
    EXPECT_EQ(shell()->rewardADSType, RewardADSType::RotateVideoADS);
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(boardTouch());
    EXPECT_EQ(plat::AdNetwork::get().loadsStarted(plat::AdFormat::Rewarded), 1) << "the load from the start is awaited";
    backKey = true;
    frame();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(boardTouch());
    frames(300);  // the video arrives
    EXPECT_TRUE(reward()->rewardedAd->IsLoaded());
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(boardTouch());
    EXPECT_EQ(piece->curentRotateIndex, r1);

    piece->BlockRotate2();
    frame();
    EXPECT_EQ(plat::AdNetwork::get().fullScreen()->format, plat::AdFormat::Rewarded);
    frames(110);
    EXPECT_EQ(countLog("Rotate ReardADS Reward"), 1);
    EXPECT_EQ(piece->curentRotateIndex, Block::NextRotateIndex(piece->blockType, r1));
    EXPECT_FALSE(piece->isRotate);
    EXPECT_FALSE(Game::Instance()->isRotatrion);
    EXPECT_TRUE(shell()->rotateButton->interactable);
}

TEST_F(ShippedAds, ALoadThatNeverAnswersCountsAsFailedAfterTenSeconds) {
    plat::AdNetwork::get().settings().latencySeconds = 60;
    startScene();
    play();
    Block* piece = turnable();
    piece->BlockRotate2();
    piece->BlockRotate2();
    ASSERT_TRUE(loadingShown());
    frames(650);
    EXPECT_TRUE(loadingShown());
    frames(400);
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(boardTouch());
    EXPECT_EQ(countLog("HandleRewardedAdFailedToLoad event received with message: No answer in 10 s"), 1);
    // The next ask starts a new load instead of waiting on the dead one.
    piece->BlockRotate2();
    EXPECT_EQ(plat::AdNetwork::get().loadsStarted(plat::AdFormat::Rewarded), 2);
}

struct GrantCase {
    int tuned, counter;
    bool free;
};

TEST_F(ShippedAds, TheRotateGrantKeepsTheTunedCountWithinZeroToNinetyNine) {
    for (const GrantCase c : {GrantCase{250, 98, true}, GrantCase{-7, 0, false}, GrantCase{2, 1, true}}) {
        SCOPED_TRACE(c.tuned);
        startScene();
        frames(2);
        RemoteConfig* rc = RemoteConfig::Instance.get();
        ASSERT_TRUE(rc);
        rc->number_of_rotates_per_ad = c.tuned;  // as a fetch might deliver it
        play();
        Game* game = Game::Instance();
        game->RotateButton();
        frames(110);
        EXPECT_EQ(game->rotateCounter, c.counter);
        EXPECT_EQ(game->isrotationOn, c.free);
        EXPECT_TRUE(game->isRotatrion);
    }
}

}  // namespace
