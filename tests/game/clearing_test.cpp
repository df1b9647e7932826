// Clearing full lines and squares after a placement, and the row and column of a super block.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "tests/game/placement_fixture.h"
#include "tests/support/alloc_counter.h"

using placementtest::CountingPiece;
using placementtest::PlayFixture;

namespace {

constexpr int kClearFrames = 51;  // a 0.5 s clear at 10 ms frames scores in the 52nd step

struct Clearing : PlayFixture {
    // Drops a single cell from list index `index` onto (x, y); returns the frame in which the
    // game wrote it into the board (and started the clear).
    std::int64_t dropCell(int index, int x, int y) {
        Block* one = shape(index, BlockType::I1, 0);
        return dropPiece(one, x, y);
    }
    std::int64_t dropPiece(Block* b, int x, int y) {
        dragAndRelease(b, x, y);
        EXPECT_TRUE(untilFinished(b));
        return CountingPiece::finishes.empty() ? -1 : CountingPiece::finishes.back().frame;
    }
    void untilFrame(std::int64_t f) {
        while (plat::Time::frameCount < f) frame();
    }
    int count(const std::string& s) { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }
    float scaleOf(int x, int y) { return cell(x, y)->transform().localScale.x; }
};

TEST_F(Clearing, ARowShrinksForHalfASecondThenScoresOncePerCellAndHides) {
    occupyRow(0, 4);
    const float rest = scaleOf(0, 0);
    const int before = currentScore();
    const std::int64_t f = dropCell(0, 4, 0);
    ASSERT_GE(f, 0);
    EXPECT_EQ(plat::Time::frameCount, f);
    EXPECT_EQ(count("SetLineBlock"), 1);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(board()(x, 0), BoardGrid::kEmpty);
    EXPECT_EQ(currentScore(), before + 1);

    // Step 1 ran with the placement; step k + 1 runs k frames later with p = 0.02 (k + 1).
    for (int k = 0; k < kClearFrames; ++k) {
        const float expected = rest * std::max(0.f, 1.f - 0.02f * static_cast<float>(k + 1));
        for (int x = 0; x < 9; ++x) {
            ASSERT_NEAR(scaleOf(x, 0), expected, 1e-4f) << "step " << k + 1 << " cell " << x;
            ASSERT_TRUE(shown(x, 0));
            ASSERT_TRUE(effectShown(x, 0));
        }
        ASSERT_EQ(currentScore(), before + 1) << "scored early, at step " << k + 1;
        frame();
    }
    EXPECT_EQ(plat::Time::frameCount, f + kClearFrames);
    EXPECT_EQ(currentScore(), before + 1 + 9);
    for (int x = 0; x < 9; ++x) {
        EXPECT_FALSE(shown(x, 0));
        EXPECT_FALSE(effectShown(x, 0));
        EXPECT_EQ(cell(x, 0)->sprite, "square");
        EXPECT_EQ(scaleOf(x, 0), rest);
    }
    frames(5);
    EXPECT_EQ(currentScore(), before + 1 + 9);
}

struct ScoringCase {
    const char* what;
    std::function<void(PlayFixture&)> setUp;
    int x, y;
    int points;
};

struct ClearScoring : Clearing, ::testing::WithParamInterface<ScoringCase> {};

void squareAround(PlayFixture& t, int x0, int y0, int skipX, int skipY) {
    for (int x = x0; x < x0 + 3; ++x)
        for (int y = y0; y < y0 + 3; ++y)
            if (x != skipX || y != skipY) t.occupy(x, y);
}

TEST_P(ClearScoring, DistinctClearedCellsScoreOnePointEach) {
    const ScoringCase& c = GetParam();
    c.setUp(*this);
    const int before = currentScore();
    const std::int64_t f = dropCell(0, c.x, c.y);
    untilFrame(f + kClearFrames);
    EXPECT_EQ(currentScore(), before + 1 + c.points);
    EXPECT_EQ(count("SetLineBlock"), c.points > 0 ? 1 : 0);
    int occupied = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) occupied += board()(x, y) != BoardGrid::kEmpty ? 1 : 0;
    EXPECT_EQ(occupied, c.points > 0 ? 0 : 1);
}

void rowAt0(PlayFixture& f) { f.occupyRow(0, 0); }
void rowAndColumn(PlayFixture& f) {
    f.occupyRow(0, 0);
    f.occupyColumn(0, 0);
}
void rowAndSquare(PlayFixture& f) {
    f.occupyRow(0, 0);
    squareAround(f, 0, 0, 0, 0);
}
void centreSquare(PlayFixture& f) { squareAround(f, 3, 3, 4, 4); }
void nothing(PlayFixture&) {}

const ScoringCase kScoringCases[] = {
    {"row", rowAt0, 0, 0, 9},
    {"row and column that cross", rowAndColumn, 0, 0, 17},
    {"row and square sharing three cells", rowAndSquare, 0, 0, 15},
    {"centre square", centreSquare, 4, 4, 9},
    {"nothing full", nothing, 4, 4, 0},
};

std::string caseName(const ::testing::TestParamInfo<ScoringCase>& p) {
    std::string name;
    for (const char* c = p.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Lines, ClearScoring, ::testing::ValuesIn(kScoringCases), caseName);

TEST_F(Clearing, TheLastPieceOfASetBringsTheNextSetAtOnceWhenNothingClears) {
    keepPieces(1);
    dropCell(0, 0, 0);
    EXPECT_EQ(game->listBlockQueue.size(), 3u);
}

TEST_F(Clearing, TheLastPieceOfASetBringsTheNextSetWhenItsClearEnds) {
    keepPieces(1);
    occupyRow(0, 0);
    const std::int64_t f = dropCell(0, 0, 0);
    EXPECT_TRUE(game->listBlockQueue.empty());
    untilFrame(f + kClearFrames - 1);
    EXPECT_TRUE(game->listBlockQueue.empty());
    frame();
    EXPECT_EQ(game->listBlockQueue.size(), 3u);
}

// Input is not locked while a clear animates: a piece may land on a cell that is still
// shrinking, and may complete a second clear while the first one runs.
TEST_F(Clearing, TwoClearsAtOnceEachScoreAndHideTheirOwnCells) {
    occupyRow(0, 0);  // completed by a cell at (0, 0): clear A
    for (int y = 1; y < 8; ++y) occupy(5, y);
    Block* a = shape(0, BlockType::I1, 0);
    Block* b = shape(1, BlockType::I1, 0);
    Block* c = shape(2, BlockType::I3, 1);  // lying, 3 x 1
    const float rest = scaleOf(3, 0);
    const int before = currentScore();

    const std::int64_t fa = dropPiece(a, 0, 0);
    dropPiece(b, 5, 8);  // column 5 now lacks only (5, 0), which A is shrinking
    const int colourC = c->color;
    // Onto three cells A is still shrinking; the last one completes column 5: clear B.
    const std::int64_t fb = dropPiece(c, 3, 0);
    ASSERT_LT(fb, fa + kClearFrames - 5);
    EXPECT_EQ(count("SetLineBlock"), 2);
    for (int x : {3, 4}) {
        EXPECT_TRUE(shown(x, 0)) << x;
        EXPECT_EQ(scaleOf(x, 0), rest) << x;
        EXPECT_FALSE(effectShown(x, 0)) << x;
        EXPECT_EQ(board()(x, 0), colourC) << x;
    }
    frames(3);
    EXPECT_LT(scaleOf(5, 0), rest);  // B shrinks it now, with its own flash
    EXPECT_TRUE(effectShown(5, 0));

    untilFrame(fa + kClearFrames);
    EXPECT_EQ(currentScore(), before + 5 + 9);  // three placements (5 cells) and A's own nine
    for (int x : {0, 1, 2, 6, 7, 8}) {
        EXPECT_FALSE(shown(x, 0)) << x;
        EXPECT_EQ(cell(x, 0)->sprite, "square") << x;
    }
    for (int x : {3, 4}) {  // the cells placed during A are left alone
        EXPECT_TRUE(shown(x, 0)) << x;
        EXPECT_EQ(cell(x, 0)->sprite, "Classic/1") << x;
        EXPECT_EQ(scaleOf(x, 0), rest) << x;
    }
    EXPECT_TRUE(shown(5, 0));  // B's cell is B's to hide
    EXPECT_GT(scaleOf(5, 0), 0.f);

    untilFrame(fb + kClearFrames);
    EXPECT_EQ(currentScore(), before + 5 + 9 + 9);
    for (int y = 0; y < 9; ++y) {
        EXPECT_FALSE(shown(5, y)) << y;
        EXPECT_EQ(scaleOf(5, y), rest) << y;
        EXPECT_FALSE(effectShown(5, y)) << y;
    }
    EXPECT_TRUE(shown(3, 0));
    EXPECT_EQ(board()(3, 0), colourC);
    EXPECT_EQ(game->numOfSuperBlock, 2);  // cells are left: no empty-board bonus
}

struct BonusCase {
    const char* what;
    bool otherCell;         // a cell outside the cleared row stays
    bool placeDuringClear;  // another piece lands while the row shrinks
    int superBlocks;
};
struct EmptyBoardBonus : Clearing, ::testing::WithParamInterface<BonusCase> {};

TEST_P(EmptyBoardBonus, EmptyingTheBoardEarnsOneSuperBlock) {
    const BonusCase& c = GetParam();
    occupyRow(0, 0);
    if (c.otherCell) occupy(6, 6);
    const std::size_t tweens = world.tweens().count();
    const std::int64_t f = dropCell(0, 0, 0);
    // Decided when the row is gathered: the clear emptied the board, whatever lands meanwhile.
    if (c.placeDuringClear) dropCell(0, 4, 4);
    untilFrame(f + kClearFrames);
    EXPECT_EQ(game->numOfSuperBlock, c.superBlocks);
    EXPECT_EQ(Game::GetSuperBlock(), c.superBlocks);
    EXPECT_EQ(superCount->text(), std::to_string(c.superBlocks));
    EXPECT_EQ(world.tweens().count(), tweens + (c.superBlocks == 3 ? 1u : 0u));  // the label's punch
}

const BonusCase kBonusCases[] = {
    {"BoardEmptied", false, false, 3},
    {"BoardEmptiedThenAPieceLandsDuringTheAnimation", false, true, 3},
    {"ACellIsLeft", true, false, 2},
};
INSTANTIATE_TEST_SUITE_P(Clears, EmptyBoardBonus, ::testing::ValuesIn(kBonusCases),
                         [](const ::testing::TestParamInfo<BonusCase>& p) { return std::string(p.param.what); });

TEST_F(Clearing, ASuperBlockClearsItsRowAndColumnAndScoresTheCellsThatWereShown) {
    occupy(0, 4);
    occupy(1, 4);
    occupy(4, 7);
    occupy(8, 8);
    Block* super = superPiece();
    const float rest = scaleOf(2, 4);
    const int before = currentScore();
    const std::int64_t f = dropPiece(super, 4, 4);
    EXPECT_EQ(currentScore(), before + 1);
    EXPECT_EQ(count("SetLineBlock"), 1);
    frames(10);
    EXPECT_LT(scaleOf(2, 4), rest);  // hidden cells of the row shrink too
    EXPECT_FALSE(effectShown(0, 4));  // without the flash
    untilFrame(f + kClearFrames - 1);
    EXPECT_EQ(currentScore(), before + 1);
    frame();
    EXPECT_EQ(currentScore(), before + 1 + 4);  // (0,4), (1,4), (4,7) and the super block itself
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(shown(i, 4));
        EXPECT_FALSE(shown(4, i));
        EXPECT_EQ(scaleOf(i, 4), rest);
        EXPECT_EQ(cell(4, i)->sprite, "square");
    }
    EXPECT_TRUE(shown(8, 8));
    ASSERT_NE(superPiece(), nullptr);  // a fresh piece waits in the slot
    EXPECT_FALSE(superPiece()->gameObject()->isDestroyed());
    EXPECT_EQ(game->superBlock.size(), 1u);
    EXPECT_EQ(game->numOfSuperBlock, 1);
    EXPECT_EQ(Game::GetSuperBlock(), 1);
    EXPECT_EQ(superCount->text(), "1");
}

TEST_F(Clearing, EachSuperBlockDropDecidesItsOwnEmptyBoardBonus) {
    // First onto an otherwise empty board: nothing to earn back.
    const std::int64_t f1 = dropPiece(superPiece(), 4, 4);
    EXPECT_TRUE(game->isEmpty);
    untilFrame(f1 + kClearFrames);
    EXPECT_EQ(game->numOfSuperBlock, 1);

    // Then onto a board whose only cell lies in its row: emptying it earns one back.
    occupy(0, 2);
    const std::int64_t f2 = dropPiece(superPiece(), 4, 2);
    EXPECT_FALSE(game->isEmpty);
    untilFrame(f2 + kClearFrames);
    EXPECT_EQ(game->numOfSuperBlock, 1);  // 1 - 1 for the use, + 1 for the empty board
    EXPECT_EQ(Game::GetSuperBlock(), 1);
}

TEST_F(Clearing, TheClearStepsAllocateNothing) {
    // One ordinary clear first, so the engine's own lists and the stored score have their room.
    // A player who has earned a star before has its key stored; the first star of all may allocate it.
    plat::Prefs::store().setInt("Stars", 0);
    occupyRow(0, 0);
    untilFrame(dropCell(0, 0, 0) + kClearFrames + 1);

    // The engine's routine list gets room for more routines than this test runs at once.
    for (int i = 0; i < 32; ++i) game->StartCoroutine(game->CheckEndGame());
    frame();
    int lineSounds = 0;
    game->playSoundEffect = [&lineSounds](std::string_view) { ++lineSounds; };

    occupyRow(3);
    occupyColumn(2);
    occupy(8, 8);  // the board is not emptied: the bonus's punch of the label is a tween to make
    LineList rows, cols;
    rows.push_back(3);
    cols.push_back(2);
    const int before = currentScore();
    plat::Routine routine = game->DestroyRowCol(rows, cols);  // the routine's frame is made here
    {
        testing_support::AllocCounter counter;
        game->StartCoroutine(std::move(routine));  // runs the gathering step and the first shrink
        EXPECT_EQ(counter.count(), 0u);
    }
    for (int k = 1; k < kClearFrames; ++k) {
        testing_support::AllocCounter counter;
        frame();
        ASSERT_EQ(counter.count(), 0u) << "step " << k + 1;
    }
    // The last step scores, hides and ends by starting the end-of-game test, whose own routine
    // is the one allocation it makes, and by saving the settled game, which writes a file.
    std::size_t endTest = 0;
    {
        testing_support::AllocCounter counter;
        game->StartCoroutine(game->CheckEndGame());
        endTest = counter.count();
    }
    std::size_t save = 0;
    {
        testing_support::AllocCounter counter;
        game->saveGame();
        save = counter.count();
    }
    std::size_t last = 0;
    {
        testing_support::AllocCounter counter;
        frame();
        last = counter.count();
    }
    EXPECT_EQ(currentScore(), before + 17);
    EXPECT_EQ(lineSounds, 1);
    EXPECT_EQ(endTest, 1u);
    EXPECT_EQ(last, endTest + save);
}

TEST_F(Clearing, TheSuperBlockClearStepsAllocateNothingBeforeItsEnd) {
    // One ordinary super-block clear first, so the engine's lists have their room.
    occupy(0, 4);
    untilFrame(dropPiece(superPiece(), 4, 4) + kClearFrames + 1);

    for (int i = 0; i < 32; ++i) game->StartCoroutine(game->CheckEndGame());
    frame();
    int lineSounds = 0;
    game->playSoundEffect = [&lineSounds](std::string_view) { ++lineSounds; };

    occupy(0, 6);
    occupy(8, 8);
    LineList rows, cols;
    rows.push_back(6);
    cols.push_back(3);
    const int before = currentScore();
    plat::Routine routine = game->DestroyRowCol_SuperBlock(rows, cols);
    {
        testing_support::AllocCounter counter;
        game->StartCoroutine(std::move(routine));
        EXPECT_EQ(counter.count(), 0u);
    }
    for (int k = 1; k < kClearFrames; ++k) {
        testing_support::AllocCounter counter;
        frame();
        ASSERT_EQ(counter.count(), 0u) << "step " << k + 1;
    }
    // The last step scores and makes the next super-block piece, which is where it allocates.
    frame();
    EXPECT_EQ(currentScore(), before + 1);
    EXPECT_EQ(lineSounds, 1);
}

}  // namespace
