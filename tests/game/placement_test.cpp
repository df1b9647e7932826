// Picking up, dragging with the preview, and releasing pieces on and off the board.
#include "tests/game/placement_fixture.h"

using placementtest::PlayFixture;

namespace {

TEST(DropGeometry, OverTheBoardIsStrictAndTheCellIsUnderTheLowerLeftCentre) {
    Game g;  // board from (-4.5, -3.4) to (4.5, 5.6)
    struct Case {
        plat::Vec3 p;
        bool over;
        int cx, cy;
    };
    // Each p is a piece's lower-left corner, and the centre of its lower-left cell lies half a
    // cell further in. For x = -5.0 that centre is -4.5, exactly the left edge, so the piece is
    // not over the board; for -4.99 it is. The cell comes from rounding the offset from the board
    // corner: -4.01 gives 0.49 and column 0, -4.0 gives 0.5 and column 1.
    const Case cases[] = {
        {{-5.0f, 0.f, 0.f}, false, 0, 0},     // centre of the lower-left cell exactly on the left edge
        {{-4.99f, -3.89f, 0.f}, true, 0, 0},  // just inside the lower-left corner
        {{4.0f, 0.f, 0.f}, false, 0, 0},      // on the right edge
        {{0.f, -3.9f, 0.f}, false, 0, 0},     // on the bottom edge
        {{0.f, 5.1f, 0.f}, false, 0, 0},      // on the top edge
        {{3.99f, 5.09f, 0.f}, true, 8, 8},    // just inside the upper-right corner
        {{-4.01f, -2.91f, 0.f}, true, 0, 0},  // a hair short of the next cell's lower-left centre
        {{-4.0f, -2.9f, 0.f}, true, 1, 1},
        {{-0.5f, 0.6f, 0.f}, true, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.IsOverBoard(c.p), c.over) << c.p.x << "," << c.p.y;
        if (!c.over) continue;
        const Game::BoardCell cell = g.SnappedCell(c.p);
        EXPECT_EQ(cell.x, c.cx) << c.p.x << "," << c.p.y;
        EXPECT_EQ(cell.y, c.cy) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(g.SnappedCell({4.8f, 5.9f, 0.f}).x, 9);  // capped; the callers refuse column 9
}

TEST(DropGeometry, FitNeedsTheWholeBoxOnTheBoardAndOnlyFilledCellsOnEmptyCells) {
    BoardGrid empty;
    empty.fill(BoardGrid::kEmpty);
    BoardGrid cornerTaken = empty;
    cornerTaken(1, 0) = 4;  // under an empty corner of the L below
    BoardGrid stemTaken = empty;
    stemTaken(0, 1) = 4;  // under a filled cell of the L
    static constexpr CellMask bar = CellMask::FromRowsTopFirst({"111"});
    // Rows are listed top first while y grows upwards, so this L fills (0, 0) and, above it, (0,
    // 1) to (2, 1). Its gaps are (1, 0) and (2, 0). Read the other way up, it would hit the taken
    // cell in cornerTaken.
    static constexpr CellMask ell = CellMask::FromRowsTopFirst({"111", "100"});
    struct Case {
        const char* what;
        const BoardGrid& b;
        const CellMask& m;
        int cx, cy;
        bool fits;
    };
    // The bar is 3 wide: from column 6 it ends on 8, the last column, and from 7 it would need
    // column 9. The L is 2 high, so from row 8 its box needs row 9.
    const Case cases[] = {
        {"bar at the right edge", empty, bar, 6, 0, true},
        {"bar one past the right edge", empty, bar, 7, 0, false},
        {"bar on the top row", empty, bar, 0, 8, true},
        {"L with its box over the top", empty, ell, 0, 8, false},
        {"empty corner over a taken cell", cornerTaken, ell, 0, 0, true},
        {"filled cell over a taken cell", stemTaken, ell, 0, 0, false},
        {"left of the board", empty, bar, -1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::FitsAt(c.b, c.m, c.m.width(), c.m.height(), c.cx, c.cy), c.fits) << c.what;
}

TEST_F(PlayFixture, APressPicksTheQueuePieceUnderTheFingerOnly) {
    press({0.f, 0.f, 0.f});  // over the board, on no piece
    frame();
    EXPECT_FALSE(game->currSelectionBlock);
    EXPECT_TRUE(sounds.empty());

    Block* middle = piece(1);
    press(middle->originCenterBlockPos);
    frame();
    EXPECT_EQ(game->currSelectionBlock.get(), middle);
    // tempIndex holds the slot of the picked piece, and the string tells a queue piece from the
    // super block, which sets "superBlock" instead.
    EXPECT_EQ(game->tempIndex, 1);
    EXPECT_EQ(game->curentSelectedBlock, "block");
    EXPECT_EQ(middle->blockState, Block::BLOCKSTATE::SELECT);
    EXPECT_EQ(sounds, std::vector<std::string>{"TakeBlockSound"});

    press(piece(0)->originCenterBlockPos);  // a second finger while one piece is held
    frame();
    EXPECT_EQ(game->currSelectionBlock.get(), middle);
    EXPECT_EQ(piece(0)->blockState, Block::BLOCKSTATE::QUEUE);
}

TEST_F(PlayFixture, TheSuperBlockIsTakenOnlyWhileOneIsOwned) {
    // The order of the rounds matters. With 2 owned, the press is shown to hit the super block, so
    // the empty selection in the second round comes from the count of 0 and not from a press that
    // missed.
    for (int owned : {2, 0}) {
        game->numOfSuperBlock = owned;
        press(superPiece()->originCenterBlockPos);
        frame();
        if (owned == 0) {
            EXPECT_FALSE(game->currSelectionBlock);
            continue;
        }
        EXPECT_EQ(game->currSelectionBlock.get(), superPiece());
        EXPECT_EQ(game->curentSelectedBlock, "superBlock");
        EXPECT_TRUE(sounds.empty());  // picked up silently
        release();                    // over the holder, off the board: it flies back
        frames(8);
        EXPECT_FALSE(game->currSelectionBlock);
    }
}

TEST_F(PlayFixture, TheDragPreviewShowsExactlyWhereThePieceWouldLand) {
    Block* o = shape(0, BlockType::O, 0);
    press(o->originCenterBlockPos);
    frame();
    move(fingerFor(*o, 3, 4));
    // Six frames outlast the 0.05 s delay after a press before the drag follows the finger.
    frames(6);
    // The count and the four named cells work together: these cells are lit, and no others.
    EXPECT_EQ(previewCount(), 4);
    for (auto [x, y] : {std::pair{3, 4}, {4, 4}, {3, 5}, {4, 5}}) EXPECT_TRUE(previewShown(x, y)) << x << "," << y;

    occupy(4, 5);  // the spot no longer fits: no preview at all
    frame();
    EXPECT_EQ(previewCount(), 0);

    // From column 8 the 2-wide piece would need column 9. The preview must vanish as a whole, not
    // shrink to the part that lies on the board.
    move(fingerFor(*o, 8, 0));  // box over the right edge
    frame();
    EXPECT_EQ(previewCount(), 0);

    // A spot that fits comes between the two misses, so the last zero proves that a lit preview is
    // put out.
    move(fingerFor(*o, 0, 0));
    frame();
    EXPECT_EQ(previewCount(), 4);
    move(o->originCenterBlockPos);  // back over the queue, off the board
    frame();
    EXPECT_EQ(previewCount(), 0);
}

TEST_F(PlayFixture, ReleasedOffTheBoardThePieceFliesHomeAndTurnsOnlyIfArmed) {
    for (bool armed : {false, true}) {
        Block* bar = shape(0, BlockType::I3, 1);  // lying, 3 x 1
        game->isRotatrion = armed;
        press(bar->originCenterBlockPos);
        frame();
        // The small shift keeps the piece near its queue place and off the board, so the release
        // counts as a return and not as a drop.
        move(bar->originCenterBlockPos + plat::Vec3{0.3f, 0.2f, 0.f});
        frames(6);
        // The pick-up plays the same sound, so the list is emptied first; what remains below comes
        // from the release.
        sounds.clear();
        release();
        frames(10);
        EXPECT_EQ(sounds, std::vector<std::string>{"TakeBlockSound"}) << armed;
        EXPECT_FALSE(game->currSelectionBlock);
        EXPECT_EQ(bar->blockState, Block::BLOCKSTATE::QUEUE);
        EXPECT_EQ(bar->w, armed ? 1 : 3) << armed;  // turned upright on arrival when armed
        EXPECT_EQ(bar->transform().position(), bar->HomePosition()) << armed;
    }
}

TEST_F(PlayFixture, ARefusedDropFliesHomeWithoutTurningAndCountsNothing) {
    struct Case {
        const char* what;
        int rot;  // of an I3: 0 upright, 1 lying
        int cx, cy;
    };
    // An I3 lying at (2, 2) covers columns 2 to 4 and meets the taken cell (3, 2). Lying from
    // column 7 it would need column 9, and upright from row 7 it would need row 9.
    const Case cases[] = {{"onto a taken cell", 1, 2, 2}, {"box over the right edge", 1, 7, 0}, {"box over the top", 0, 0, 7}};
    for (const Case& c : cases) {
        Block* bar = shape(0, BlockType::I3, c.rot);
        // The width is noted for each case because the table mixes lying bars, 3 wide, with an
        // upright one, 1 wide.
        const int width = bar->w;
        occupy(3, 2);
        game->isRotatrion = true;
        const int before = currentScore();
        press(bar->originCenterBlockPos);
        frame();
        move(fingerFor(*bar, c.cx, c.cy));
        frames(6);
        sounds.clear();
        release();
        frame();
        EXPECT_EQ(previewCount(), 0) << c.what;
        frames(10);
        // A refused drop plays the same sound as an accepted one, while a release off the board
        // plays TakeBlockSound. The sound tells whether the piece was over the board, not whether
        // it fitted.
        EXPECT_EQ(sounds, std::vector<std::string>{"RightBlockSound"}) << c.what;
        EXPECT_FALSE(game->currSelectionBlock) << c.what;
        EXPECT_EQ(bar->w, width) << c.what;  // armed, but a refused drop never turns
        EXPECT_EQ(bar->transform().position(), bar->HomePosition()) << c.what;
        EXPECT_EQ(currentScore(), before) << c.what;
        EXPECT_EQ(game->listBlockQueue.size(), 3u) << c.what;
    }
}

TEST_F(PlayFixture, AnAcceptedDropGlidesToTheCellCornerAndIsWrittenOnceAFrameLater) {
    Block* o = shape(1, BlockType::O, 0);
    using F = placementtest::CountingPiece;
    // The serial and the colour are taken while the piece is alive, since the game destroys it
    // after the hand-over.
    const int serial = F::serialOf(o);
    // Two indicators are lit to tell two steps apart: the release puts out the one of the dropped
    // piece's slot, 1, and the later hand-over puts out the rest and disarms the rotation.
    game->rotateImage[1]->SetActive(true);
    game->rotateImage[2]->SetActive(true);
    game->isRotatrion = true;
    // The four cells of the O add 4 points at the release; writing them into the board later adds
    // nothing more.
    const int before = currentScore();
    const int colour = o->color;

    press(o->originCenterBlockPos);
    frame();
    move(fingerFor(*o, 2, 3));
    frames(6);
    sounds.clear();
    release();
    frame();
    // At the release: the points, the sound, the target cell, the slot's indicator, the mark.
    EXPECT_EQ(currentScore(), before + 4);
    EXPECT_EQ(sounds, std::vector<std::string>{"RightBlockSound"});
    EXPECT_EQ(o->xTag, 2);
    EXPECT_EQ(o->yTag, 3);
    EXPECT_FALSE(game->rotateImage[1]->activeSelf());
    EXPECT_TRUE(game->rotateImage[2]->activeSelf());
    EXPECT_TRUE(o->gameObject()->GetChild(0)->GetChild(0)->activeSelf());
    EXPECT_EQ(board()(2, 3), BoardGrid::kEmpty);  // not written while it travels

    // The piece travels until its lower-left corner sits on that of cell (2, 3), at (-2.5, -0.4).
    const plat::Vec3 target{-4.5f + 2.f, -3.4f + 3.f, 0.f};
    std::int64_t reached = -1;
    // The loop stops at the first noted hand-over because the piece is gone after that frame and
    // must not be read again. The position is checked before each new frame, so reached holds the
    // number of the frame that brought the piece to its target, and a hand-over in the very next
    // one is reached + 1.
    for (int i = 0; i < 10 && F::finishesOf(serial) == 0; ++i) {
        if (reached < 0 && o->transform().position() == target) reached = plat::Time::frameCount;
        frame();
    }
    ASSERT_GE(reached, 0) << "the piece never reached the corner of its cell";
    ASSERT_EQ(F::finishes.size(), 1u);
    EXPECT_EQ(F::finishes[0].frame, reached + 1)
        << "the drop routine handed the piece over more than one frame after it sat on its target";
    EXPECT_EQ(F::finishes[0].position, target);  // the drag no longer pulls it about
    // Extra frames give a second hand-over of the same piece time to show up.
    frames(3);
    EXPECT_EQ(F::finishes.size(), 1u);

    for (auto [x, y] : {std::pair{2, 3}, {3, 3}, {2, 4}, {3, 4}}) {
        EXPECT_EQ(board()(x, y), colour);
        EXPECT_TRUE(shown(x, y));
        EXPECT_TRUE(cell(x, y)->gameObject()->GetChild(0)->activeSelf());
    }
    EXPECT_EQ(currentScore(), before + 4);  // nothing cleared
    EXPECT_EQ(game->listBlockQueue.size(), 2u);
    EXPECT_FALSE(game->currSelectionBlock);
    EXPECT_FALSE(game->isRotatrion);
    for (const auto& img : game->rotateImage) EXPECT_FALSE(img->activeSelf());
    EXPECT_EQ(previewCount(), 0);
}

TEST_F(PlayFixture, PressesAndReleasesDuringTheTravelChangeNothing) {
    Block* o = shape(0, BlockType::O, 0);
    const int colour = o->color;
    const int serial = placementtest::CountingPiece::serialOf(o);
    press(o->originCenterBlockPos);
    frame();
    move(fingerFor(*o, 5, 5));
    frames(6);
    release();
    frame();
    // Read after the release frame, so the points for the drop are already in it and any later
    // change is an error.
    const int after = currentScore();
    sounds.clear();
    // The first piece stays selected while it travels, so this press must pick up nothing, and the
    // release after it must not start a second drop.
    press(piece(1)->originCenterBlockPos);
    frame();
    release();  // a second release while the first piece still travels
    frame();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(piece(1)->blockState, Block::BLOCKSTATE::QUEUE);
    frames(8);
    EXPECT_EQ(placementtest::CountingPiece::finishesOf(serial), 1);
    EXPECT_EQ(currentScore(), after);
    EXPECT_EQ(board()(5, 5), colour);
}

TEST_F(PlayFixture, ATapThenAPressOnAnotherPieceLeavesTheFirstAtHome) {
    Block* first = piece(0);
    Block* second = piece(2);
    press(first->originCenterBlockPos);
    frame();
    release();  // a tap: back home at once
    frame();
    press(second->originCenterBlockPos);  // 0.02 s after the first press
    frame();
    const plat::Vec3 finger{1.f, 0.f, 0.f};
    move(finger);
    // Ten frames outlast the 0.05 s delay of both presses, so a drag left over from the tap would
    // have moved the first piece by now.
    frames(10);
    EXPECT_EQ(first->transform().position(), first->HomePosition());
    EXPECT_EQ(first->blockState, Block::BLOCKSTATE::QUEUE);
    EXPECT_EQ(second->transform().position(), second->HeldPosition(finger));
}

TEST_F(PlayFixture, TheTouchIsReadBeforeTheMouseOnEveryPlatform) {
    const plat::Vec3 touchAt{1.f, 2.f, 0.f};
    const plat::Vec3 mouseAt{-2.f, -1.f, 0.f};
    // The position goes from world to screen and back, so it is compared with a small tolerance
    // instead of exactly.
    auto near = [](plat::Vec3 a, plat::Vec3 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };

    plat::Input::reset();
    touchScreen = false;
    pointer(plat::InputEvent::Kind::PointerMove, toScreen(mouseAt));
    EXPECT_TRUE(near(game->GetTouchPos(), mouseAt));

    touchScreen = true;
    pointer(plat::InputEvent::Kind::PointerDown, toScreen(touchAt));
    // The next move counts as a mouse event while the touch is still down. The touch must win
    // although the mouse position is newer.
    touchScreen = false;
    pointer(plat::InputEvent::Kind::PointerMove, toScreen(mouseAt));  // the mouse moves elsewhere
    EXPECT_TRUE(near(game->GetTouchPos(), touchAt));
}

TEST_F(PlayFixture, WithoutACameraTheTouchReadsAsTheOriginAndIsLogged) {
    world.Destroy(world.Find("MainCamera"));
    // One frame runs after Destroy so that the camera is gone when the position is read.
    frame();
    EXPECT_EQ(game->GetTouchPos(), plat::Vec3{});
    EXPECT_TRUE(plat::Log::contains("Err: "));
}

TEST_F(PlayFixture, TheSuperBlockEmptiesItsRowAndColumnAtOnceAndLeavesARotationArmed) {
    // The super block goes to (4, 4): the first of these cells shares its row, the second its
    // column and the third neither, so only (8, 8) may keep its 3.
    occupy(0, 4);
    occupy(4, 7);
    occupy(8, 8);
    game->isRotatrion = true;
    game->rotateImage[0]->SetActive(true);
    Block* super = superPiece();
    // Copied now because the piece is destroyed before its place is pressed again at the end.
    const plat::Vec3 holder = super->originCenterBlockPos;
    const int before = currentScore();
    press(holder);
    frame();
    move(fingerFor(*super, 4, 4));
    frames(6);
    release();
    frame();
    // The super block covers one cell, so it scores 1; the cells it empties have added nothing at
    // this point.
    EXPECT_EQ(currentScore(), before + 1);
    ASSERT_TRUE(untilFinished(super));

    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(board()(i, 4), BoardGrid::kEmpty);
        EXPECT_EQ(board()(4, i), BoardGrid::kEmpty);
    }
    EXPECT_EQ(board()(8, 8), 3);
    // The grid is emptied at once but the screen lags behind it: the cell is still shown, with the
    // super block's picture, while the clear runs.
    EXPECT_TRUE(shown(4, 4));
    EXPECT_EQ(cell(4, 4)->sprite, "Classic/superblock");
    EXPECT_FALSE(game->isEmpty);
    EXPECT_FALSE(game->currSelectionBlock);
    EXPECT_TRUE(game->curentSelectedBlock.empty());
    // A placed queue piece disarms the rotation and puts out the indicators; the super block must
    // leave both as they were.
    EXPECT_TRUE(game->isRotatrion);
    EXPECT_TRUE(game->rotateImage[0]->activeSelf());

    // While its clear runs the slot holds a destroyed piece, which a press must not take.
    press(holder);
    frame();
    EXPECT_FALSE(game->currSelectionBlock);
}

}  // namespace
