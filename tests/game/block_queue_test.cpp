#include <set>

#include "platform/engine/random.h"
#include "tests/game/game_fixture.h"

using gametest::GameFixture;

namespace {

float queueX(const Game& g) { return g.parentsBlockQueue->transform.position().x; }

TEST_F(GameFixture, ANewQueueHoldsThreeRandomPiecesInTheirSlots) {
    std::set<int> kinds;
    for (int deal = 0; deal < 200; ++deal) {
        game->isRotatrion = true;
        game->createNewBlockQueue();
        ASSERT_EQ(game->listBlockQueue.size(), 3u);
        EXPECT_FALSE(game->isRotatrion);
        for (int slot = 0; slot < 3; ++slot) {
            const Block* b = game->listBlockQueue[static_cast<std::size_t>(slot)].get();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->queueBlockIndex, slot);
            EXPECT_EQ(b->mainGameScript.get(), game);
            EXPECT_EQ(b->gameObject()->parent(), game->parentsBlockQueue.get());
            kinds.insert(static_cast<int>(b->blockType));
        }
        frame();  // the replaced pieces leave at the end of the frame
        EXPECT_EQ(game->parentsBlockQueue->childCount(), 3);
    }
    // Every one of the fourteen kinds is drawn, and nothing else.
    EXPECT_EQ(kinds.size(), 14u);
    EXPECT_EQ(*kinds.begin(), 1);
    EXPECT_EQ(*kinds.rbegin(), 14);
}

TEST_F(GameFixture, DealingTellsTheBoardFileKeeperButReviveDoesNot) {
    files->notZero = true;
    game->CreateReviveBlock();
    EXPECT_TRUE(files->notZero);
    game->createNewBlockQueue();
    EXPECT_FALSE(files->notZero);
}

TEST_F(GameFixture, ReviveReplacesWhateverIsLeftByThreeSingleCells) {
    game->InitialStart();
    // Two pieces already placed: only one is left in the list, though its holder may still
    // hold the others until the end of the frame.
    game->listBlockQueue.erase(game->listBlockQueue.begin(), game->listBlockQueue.begin() + 2);
    game->isRotatrion = true;
    game->CreateReviveBlock();
    ASSERT_EQ(game->listBlockQueue.size(), 3u);
    EXPECT_FALSE(game->isRotatrion);
    for (int slot = 0; slot < 3; ++slot) {
        const Block* b = game->listBlockQueue[static_cast<std::size_t>(slot)].get();
        EXPECT_EQ(b->blockType, BlockType::I1);
        EXPECT_EQ(b->queueBlockIndex, slot);
    }
    frame();
    EXPECT_EQ(game->parentsBlockQueue->childCount(), 3);
    // No slide and no end test come with a revive.
    EXPECT_FLOAT_EQ(queueX(*game), 0.f);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(GameFixture, TheFirstSetOfAGameIsDrawnInPlace) {
    game->InitialStart();
    EXPECT_EQ(game->listBlockQueue.size(), 3u);
    EXPECT_FLOAT_EQ(queueX(*game), 0.f);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(GameFixture, SlideGlidesFromTheRightInHalfASecond) {
    // Frame time 10 ms: step k (k = 1 in the frame it starts) is at progress k / 50.
    game->StartCoroutine(game->MoveBlockQueueToScreen());
    EXPECT_NEAR(queueX(*game), 4.8f * (1 - 1 / 50.f), 1e-4f);
    struct Step {
        int frames;
        float x;
    };
    const Step steps[] = {{1, 4.8f * (1 - 2 / 50.f)}, {23, 4.8f * (1 - 25 / 50.f)}, {24, 4.8f * (1 - 49 / 50.f)}, {1, 0.f}};
    for (const Step& s : steps) {
        frames(s.frames);
        EXPECT_NEAR(queueX(*game), s.x, 1e-4f) << "after " << s.frames;
    }
    // p reaches 1 at step 50, one more step clamps to the end and the next ends the routine.
    EXPECT_EQ(world.routineCount(), 1u);
    frames(2);
    EXPECT_EQ(world.routineCount(), 0u);
    EXPECT_FLOAT_EQ(queueX(*game), 0.f);
    EXPECT_FLOAT_EQ(game->parentsBlockQueue->transform.position().y, 0.f);
}

TEST_F(GameFixture, ASlideStartedDuringAnotherStillEndsAtRest) {
    game->StartCoroutine(game->MoveBlockQueueToScreen());
    frames(20);  // the holder is now 2.8 units right of its resting place
    ASSERT_GT(queueX(*game), 2.f);
    game->StartCoroutine(game->MoveBlockQueueToScreen());
    frames(60);
    EXPECT_EQ(world.routineCount(), 0u);
    EXPECT_FLOAT_EQ(queueX(*game), 0.f);
}

TEST_F(GameFixture, RefillDealsOnlyAnEmptyQueueAndAlwaysTestsTheEnd) {
    auto overs = [] { return Game::rateus.get(); };  // each game over here offers a revive
    game->InitialStart();
    fillBoard(1);  // nothing fits anywhere

    // Pieces left: no new set, no slide; the end test runs at the end of the frame.
    const Block* first = game->listBlockQueue.front().get();
    game->ReCreateNewListBlockQueue();
    EXPECT_EQ(game->listBlockQueue.front().get(), first);
    EXPECT_EQ(overs(), 0);
    frame();
    EXPECT_EQ(overs(), 1);
    EXPECT_FLOAT_EQ(queueX(*game), 0.f);

    // Empty: three new pieces slide in.
    game->listBlockQueue.clear();
    game->ReCreateNewListBlockQueue();
    EXPECT_EQ(game->listBlockQueue.size(), 3u);
    EXPECT_GT(queueX(*game), 4.f);
    frames(60);
    // Tested again, but the first game over is still running: no second flow.
    EXPECT_TRUE(plat::Log::contains("GameOver: the game-over flow is already running"));
    EXPECT_EQ(overs(), 1);
    EXPECT_FLOAT_EQ(queueX(*game), 0.f);
}

TEST_F(GameFixture, SuperBlockSlotAndPiece) {
    game->InitialStart();
    plat::Object* holder = game->superBlockParent.get();
    // The scene's own child, the slot's cell, the piece.
    ASSERT_EQ(holder->childCount(), 3);
    const plat::Object* slot = holder->GetChild(1);
    EXPECT_FLOAT_EQ(slot->transform.position().x, 3.201f);
    EXPECT_FLOAT_EQ(slot->transform.position().y, 6.002f);
    EXPECT_FLOAT_EQ(slot->transform.localScale.x, 0.68f);
    EXPECT_EQ(slot->GetComponent<plat::SpriteRenderer>()->sprite, "Classic/superblock");
    ASSERT_EQ(game->superBlock.size(), 1u);
    const Block* piece = game->superBlock.front().get();
    EXPECT_EQ(piece->blockState, Block::BLOCKSTATE::SUPERBLOCK);
    EXPECT_EQ(piece->mainGameScript.get(), game);
    // Nothing sets these; the template's values stand.
    EXPECT_EQ(piece->type, -1);
    EXPECT_EQ(piece->queueBlockIndex, -1);

    // A filled slot makes no second piece but runs the end test instead.
    auto overs = [] { return Game::rateus.get(); };
    fillBoard(1);
    game->ReCreateNewSuperBlock();
    frame();
    EXPECT_EQ(game->superBlock.size(), 1u);
    EXPECT_EQ(overs(), 1);
    game->superBlock.clear();
    game->ReCreateNewSuperBlock();
    EXPECT_EQ(game->superBlock.size(), 1u);
}

TEST_F(GameFixture, RotateIndicatorIndexOutsideTheSlotsIsIgnored) {
    struct Case {
        int index;
        bool s0, s1, s2;  // still shown afterwards
    };
    const Case cases[] = {{0, false, true, true}, {2, true, true, false}, {-1, true, true, true}, {3, true, true, true}, {1000, true, true, true}};
    for (const Case& c : cases) {
        for (const auto& img : game->rotateImage) img->SetActive(true);
        game->DisableRotateImage(c.index);
        EXPECT_EQ(game->rotateImage[0]->activeSelf(), c.s0) << c.index;
        EXPECT_EQ(game->rotateImage[1]->activeSelf(), c.s1) << c.index;
        EXPECT_EQ(game->rotateImage[2]->activeSelf(), c.s2) << c.index;
    }
    game->DisableAllRotateSprite();
    for (const auto& img : game->rotateImage) EXPECT_FALSE(img->activeSelf());
}

}  // namespace

namespace {

TEST_F(GameFixture, RotatePressesCountDownTheFreeRotations) {
    game->InitialStart();
    struct Case {
        int counter;
        int after;
        bool stillFree;
    };
    // A video granting 3 leaves 2 after its own press, then 1, then 0 and the video face.
    const Case cases[] = {{3, 2, true}, {2, 1, true}, {1, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        game->isrotationOn = true;
        game->isRotatrion = false;
        game->rotateCounter = c.counter;
        game->RotateButton();
        EXPECT_EQ(game->rotateCounter, c.after) << c.counter;
        EXPECT_EQ(game->isrotationOn, c.stillFree) << c.counter;
        EXPECT_TRUE(game->isRotatrion);
    }
}

TEST_F(GameFixture, RotateWithoutFreeRotationsAsksForAVideoOnly) {
    game->InitialStart();
    int videos = 0;
    game->showRotateVideo = [&] { ++videos; };
    game->rotateCounter = 4;
    game->RotateButton();
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(game->rotateCounter, 4);
    EXPECT_FALSE(game->isRotatrion);
}

TEST_F(GameFixture, RotateMarksOnlyPiecesThatTurn) {
    game->InitialStart();
    setQueue({{BlockType::I1, 0}, {BlockType::O, 0}, {BlockType::L, 0}});
    bool clickable = true;
    game->setRotateButtonClickable = [&](bool c) { clickable = c; };
    game->isrotationOn = true;
    game->rotateCounter = 5;
    game->RotateButton();
    EXPECT_FALSE(game->rotateImage[0]->activeSelf());
    EXPECT_FALSE(game->rotateImage[1]->activeSelf());
    ASSERT_TRUE(game->rotateImage[2]->activeSelf());
    const plat::Vec3 p = game->rotateImage[2]->transform.position();
    EXPECT_FLOAT_EQ(p.x, game->listBlockQueue[2]->transform().position().x + 0.25f);
    EXPECT_FLOAT_EQ(p.y, -6.f);
    EXPECT_FALSE(clickable);
    // A new queue drops the armed rotation and makes the button clickable again.
    game->createNewBlockQueue();
    EXPECT_FALSE(game->isRotatrion);
    EXPECT_TRUE(clickable);
}

}  // namespace
