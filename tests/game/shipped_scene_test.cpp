// The shipped scene wires the controller to its templates and holders the way the pieces and
// the board expect them.
#include <gtest/gtest.h>

#include "pieces/block.h"
#include "game/game.h"
#include "app/register_components.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"

namespace {

TEST(ShippedGameScene, ControllerTemplatesAndHolders) {
    plat::Prefs::setStore(nullptr);
    plat::Log::setEcho(false);
    registerComponents();
    plat::SceneDesc scene;
    std::vector<std::string> errors;
    ASSERT_TRUE(plat::SceneLoader::parseFile(std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/scene/scene.json", scene, errors));
    plat::World world;
    plat::SceneLoader::build(world, scene, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();

    const Game* game = world.FindPath("/GameController")->GetComponent<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->botleftBoardPos, (plat::Vec3{-4.5f, -3.4f, 0}));
    EXPECT_EQ(game->toprightBoardPos, (plat::Vec3{4.5f, 5.6f, 0}));
    EXPECT_EQ(game->parentsBoard.get(), world.FindPath("/Board"));
    ASSERT_TRUE(game->matrixHandler);
    ASSERT_TRUE(game->scoreManager);
    EXPECT_TRUE(game->superBlockNumber);
    for (const auto* p : {&game->panel, &game->messagePanel, &game->revivePanel, &game->gameOverPanel, &game->rateUsPanel}) {
        ASSERT_TRUE(*p);
        EXPECT_FALSE((*p)->activeSelf()) << (*p)->path();
    }
    ASSERT_EQ(game->rotateImage.size(), 3u);
    for (const auto& img : game->rotateImage) EXPECT_TRUE(img);

    // Pieces place themselves in world units and the super block relative to its holder, so
    // both holders rest at the origin.
    for (const auto* holder : {&game->parentsBlockQueue, &game->superBlockParent}) {
        ASSERT_TRUE(*holder);
        EXPECT_EQ((*holder)->transform.position(), plat::Vec3::zero());
        EXPECT_EQ((*holder)->transform.localScale, plat::Vec3::one());
    }
    // The slot's cell is to become the holder's second child.
    EXPECT_EQ(game->superBlockParent->childCount(), 1);

    // A board cell: a sprite with the placed mark (child 0) and the clear flash (child 1), both hidden.
    ASSERT_TRUE(game->cellMode);
    ASSERT_EQ(game->cellMode->childCount(), 2);
    EXPECT_FALSE(game->cellMode->GetChild(0)->activeSelf());
    EXPECT_FALSE(game->cellMode->GetChild(1)->activeSelf());

    // The super-block template: nothing in the game sets its type or slot.
    ASSERT_TRUE(game->blockModel_1);
    const Block* super = game->blockModel_1->GetComponent<Block>();
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(super->type, -1);
    EXPECT_EQ(super->queueBlockIndex, -1);
    EXPECT_TRUE(super->spriteModel);
    ASSERT_TRUE(game->blockModel);
    EXPECT_EQ(game->blockModel->childCount(), 0);  // its cells become its first children
}

}  // namespace
