// A piece in the player's hand when the board locks, and a piece lifted again on its way home.
#include <gtest/gtest.h>

#include "game/play_area.h"
#include "tests/game/placement_fixture.h"

namespace {

using placementtest::PlayFixture;

TEST_F(PlayFixture, LockingTheBoardSendsTheHeldPieceHomeAndEndsTheSelection) {
    Block* bar = shape(0, BlockType::I3, 1);
    press(bar->originCenterBlockPos);
    frame();
    move({0.f, 0.f, 0.f});
    frames(6);
    ASSERT_EQ(game->currSelectionBlock.get(), bar);
    shell::SetPlayAreaTouch(plat::Ref<plat::TouchItem>(), false);
    EXPECT_FALSE(game->currSelectionBlock);
    EXPECT_TRUE(game->curentSelectedBlock.empty());
    frames(10);
    EXPECT_EQ(bar->blockState, Block::BLOCKSTATE::QUEUE);
    EXPECT_EQ(bar->transform().position(), bar->HomePosition());
    EXPECT_EQ(previewCount(), 0);
    // The finger lifting later changes nothing.
    release();
    frames(3);
    EXPECT_EQ(bar->transform().position(), bar->HomePosition());
    EXPECT_EQ(currentScore(), 0);
}

TEST_F(PlayFixture, ANewLiftOnTheWayHomeCancelsTheTurnOfThatReturn) {
    Block* bar = shape(0, BlockType::I3, 1);  // lying, 3 x 1
    game->isRotatrion = true;
    press(bar->originCenterBlockPos);
    frame();
    release();  // off the board: home, and a turn on arrival
    frames(2);
    press(bar->originCenterBlockPos);  // caught again before it arrives
    frames(10);
    EXPECT_EQ(game->currSelectionBlock.get(), bar);
    EXPECT_EQ(bar->w, 3) << "turned in the player's hand";
    game->isRotatrion = false;
    release();
    frames(10);
    EXPECT_EQ(bar->w, 3);
    EXPECT_EQ(bar->transform().position(), bar->HomePosition());
}

}  // namespace
