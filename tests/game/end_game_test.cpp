#include "pieces/config.h"
#include "persistence/score_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/alloc_counter.h"

using gametest::GameFixture;

namespace {

// A board whose only empty cells are the listed ones.
BoardGrid boardWithHoles(std::initializer_list<std::pair<int, int>> holes) {
    BoardGrid b;
    b.fill(7);
    for (auto [x, y] : holes) b(x, y) = BoardGrid::kEmpty;
    return b;
}

TEST(FitSearch, TriesOnlyCornersThatKeepTheWholeBoxOnTheBoard) {
    const CellMask bar5 = *Config::ARRAY_BLOCK_5_O_NGANG;  // 5 x 1
    const CellMask cornerOnly = CellMask::FromRowsTopFirst({"01"});  // a 2 x 1 box, only its right cell filled
    const CellMask l = CellMask::FromRowsTopFirst({"10", "11"});
    struct Case {
        const char* what;
        const CellMask* shape;
        BoardGrid board;
        bool fits;
    };
    const Case cases[] = {
        {"bar on the last five cells of a row", &bar5, boardWithHoles({{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}), true},
        {"bar on four cells", &bar5, boardWithHoles({{5, 3}, {6, 3}, {7, 3}, {8, 3}}), false},
        {"bar across a column gap", &bar5, boardWithHoles({{4, 8}, {4, 7}, {4, 6}, {4, 5}, {4, 4}}), false},
        // The only free cell is the board's left edge: the box would need x0 = -1.
        {"box off the left edge", &cornerOnly, boardWithHoles({{0, 5}}), false},
        {"box on the board", &cornerOnly, boardWithHoles({{1, 5}}), true},
        // The shape's empty corner may lie on an occupied cell.
        {"empty corner over a filled cell", &l, boardWithHoles({{7, 7}, {7, 8}, {8, 7}}), true},
        {"one cell short", &l, boardWithHoles({{7, 7}, {7, 8}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::FitsAnywhere(c.board, *c.shape, c.shape->width(), c.shape->height()), c.fits) << c.what;
}

struct EndGame : GameFixture {
    // Every game over of these tests offers a revive, and each offer is counted in the store.
    static int overs() { return Game::rateus; }
    void SetUp() override {
        GameFixture::SetUp();
        game->InitialStart();
    }
};

TEST_F(EndGame, OneEmptyCellAndNoSingleCellEndsTheGameEvenWithSuperBlocks) {
    game->numOfSuperBlock = 5;
    setQueue({{BlockType::I2, 0}, {BlockType::O, 0}, {BlockType::L, 0}});
    fillBoard(4, {{3, 3}});
    game->CheckEndGame2();
    EXPECT_EQ(overs(), 1);
    // Both matrices of the board file's keeper are emptied.
    EXPECT_TRUE(files->arr.empty());
    EXPECT_TRUE(files->arr2.empty());
}

TEST_F(EndGame, TheEndRaisesTheBestScoreToTheCurrentOne) {
    auto* keeper = world.CreateObject("Score")->AddComponent<ScoreManager>();
    game->scoreManager = plat::Ref<ScoreManager>(keeper);
    struct Case {
        int current, best, after;
    };
    for (const Case& c : {Case{120, 80, 120}, Case{50, 80, 80}}) {
        ScoreManager::currentScore = c.current;
        plat::PrefInt{"HighestScore", 0} = c.best;
        fillBoard(4);
        game->CheckEndGame2();
        EXPECT_EQ(keeper->HighestScore.get(), c.after) << c.current << " vs " << c.best;
    }
}

TEST_F(EndGame, AnyWaitingPieceThatFitsKeepsTheGameGoing) {
    struct Case {
        const char* what;
        BlockType kind;
        bool selected;
    };
    const Case cases[] = {{"a single cell", BlockType::I1, false}, {"the piece being dragged", BlockType::I1, true}};
    for (const Case& c : cases) {
        setQueue({{BlockType::O, 0}, {c.kind, 0}, {BlockType::L, 0}});
        if (c.selected) {
            game->listBlockQueue[1]->blockState = Block::BLOCKSTATE::SELECT;
            game->currSelectionBlock = game->listBlockQueue[1];
        }
        fillBoard(4, {{3, 3}});
        game->CheckEndGame2();
        EXPECT_EQ(overs(), 0) << c.what;
        EXPECT_FALSE(files->arr.empty()) << c.what;
    }
}

TEST_F(EndGame, AFitOnlyForATurnedFormStillEnds) {
    // A vertical gap of two; the queue's bar lies across.
    const CellMask* across = BlockData::Instance()->GetBlockArray(BlockType::I2, 0);
    const int rot = across->width() == 2 ? 0 : 1;
    setQueue({{BlockType::I2, rot}});
    ASSERT_EQ(game->listBlockQueue.front()->w, 2);
    fillBoard(4, {{6, 2}, {6, 3}});
    game->CheckEndGame2();
    EXPECT_EQ(overs(), 1);
}

TEST_F(EndGame, APieceWithoutAShapeIsLoggedAndTheGameGoesOn) {
    setQueue({{BlockType::O, 0}});
    game->listBlockQueue.front()->array = nullptr;
    fillBoard(4);
    game->CheckEndGame2();
    EXPECT_EQ(overs(), 0);
    EXPECT_TRUE(plat::Log::contains("EX:"));
}

// A probe that changes the board during Update, after the end test was started.
struct BoardChanger : plat::Component {
    std::function<void()> onUpdate;
    static void Describe(plat::TypeBuilder<BoardChanger>&) {}

  protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

TEST_F(EndGame, TheSteppedTestWaitsForTheEndOfTheFrame) {
    fillBoard(4);
    game->StartCoroutine(game->CheckEndGame());
    EXPECT_EQ(overs(), 0);  // not inside the call that starts it
    // Room made later in the same frame is seen: the test runs after Update and the render.
    auto* changer = world.CreateObject("Changer")->AddComponent<BoardChanger>();
    bool once = true;
    changer->onUpdate = [&] {
        if (once) game->board->fill(-1);
        once = false;
    };
    frame();
    EXPECT_EQ(overs(), 0);

    // On a full board it ends the game, once, and is gone.
    fillBoard(4);
    game->StartCoroutine(game->CheckEndGame());
    frame();
    EXPECT_EQ(overs(), 1);
    frames(3);
    EXPECT_EQ(overs(), 1);
    // Once the no-moves message has had its time, no routine is left running.
    frames(static_cast<int>(Game::kMessageSeconds * 100) + 1);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(EndGame, TheTestAllocatesNothing) {
    setQueue({{BlockType::NT, 0}, {BlockType::P, 0}, {BlockType::NT, 1}});
    fillBoard(4, {{0, 0}, {8, 8}});
    game->matrixHandler = nullptr;
    {
        testing_support::AllocCounter allocs;
        EXPECT_EQ(game->SearchQueueFit(), Game::FitResult::NoFit);
        EXPECT_EQ(allocs.count(), 0u);
    }
}

}  // namespace

namespace {

// Two clears that end in the same frame each test for the end; with no fit after them the game
// ends once: one offer, one count towards the rating prompt.
TEST_F(GameFixture, TwoClearsEndingTogetherWithNoFitEndTheGameOnce) {
    game->InitialStart();
    setQueue({{BlockType::O, 0}, {BlockType::O, 0}, {BlockType::O, 0}});
    // Rows 0 and 4 full, one hole in each square elsewhere: nothing but those rows clears, and no
    // square of two by two is left empty afterwards.
    fillBoard(1, {{1, 2}, {4, 2}, {7, 2}, {1, 5}, {4, 5}, {7, 5}, {1, 8}, {4, 8}, {7, 8}});
    game->StartCoroutine(game->DestroyRowCol({0}, {}));
    game->StartCoroutine(game->DestroyRowCol({4}, {}));
    frames(400);
    EXPECT_EQ(Game::rateus.get(), 1);
    EXPECT_EQ(countLog("GameOver: the game-over flow is already running"), 1);
    EXPECT_TRUE(game->gameOverRunning);
}

}  // namespace
