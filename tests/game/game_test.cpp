/*
 * Tests the Game component in a small scene: the stored preferences it picks up at start, how a
 * Play press restores a saved board and tests it a frame later, what the testers' key and the
 * script dump do, and that a sliding queue allocates nothing. Fixture tests share one order:
 * SetUpPrefs writes preferences before the scene is built, BeforeFirstFrame wires extra
 * references, and one frame then runs Start, so a test body begins with a started Game on which
 * InitialStart has not yet been called.
 */
#include "pieces/test_keys.h"
#include "platform/automation/script_driver.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"
#include "tests/support/alloc_counter.h"

using gametest::GameFixture;

namespace {

TEST(GameInstance, NoneRegisteredLogsAndAnswersNull) {
    Game::instance_.reset();
    plat::Log::setEcho(false);
    plat::Log::setCapture(true);
    plat::Log::clearCaptured();
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_TRUE(plat::Log::contains("Game is null"));
    plat::Log::setCapture(false);
}

TEST(GameConstruction, FieldsBeforeTheScene) {
    Game g;
    EXPECT_TRUE(g.isrotationOn);
    EXPECT_FALSE(g.isRotatrion);
    EXPECT_TRUE(g.listAct.empty());
    ASSERT_TRUE(g.board);
    // Cells of a new board hold 0, while the dump test below reads an untouched cell as -1 after
    // InitialStart.
    EXPECT_EQ((*g.board)(0, 0), 0);
    EXPECT_EQ((*g.board)(8, 8), 0);
}

TEST_F(GameFixture, StartReadsTheStoredStateAndHidesTheIndicators) {
    EXPECT_EQ(Game::Instance(), game);
    EXPECT_FALSE(game->isrotationOn);
    EXPECT_EQ(game->numOfSuperBlock, 2);  // never stored
    EXPECT_EQ(game->gameType, Game::GameType::Tutotial);
    EXPECT_EQ(game->myCurentTheme, "Classic");
    for (const auto& img : game->rotateImage) EXPECT_FALSE(img->activeSelf());
}

struct StoredStart : GameFixture {
    void SetUpPrefs() override {
        // Assigning to the temporary stores the value under its key. Zero differs from the default
        // 2, so a stored zero cannot pass for a missing entry.
        plat::PrefInt{"superBlock", 2} = 0;
        plat::PrefInt{"Gamestatus", 0} = 1;
        plat::PrefText{"CurentThemes_2", "Classic"} = "Dark";
    }
};

TEST_F(StoredStart, StoredValuesWin) {
    EXPECT_EQ(game->numOfSuperBlock, 0);
    EXPECT_EQ(game->gameType, Game::GameType::GamePlay);
    EXPECT_EQ(game->myCurentTheme, "Dark");
}

// The label shows the stored count, and 2 on a device that never stored one.
struct CountLabel : GameFixture {
    plat::Text* label = nullptr;
    void BeforeFirstFrame() override {
        label = world.CreateObject("Count")->AddComponent<plat::Text>();
        game->superBlockNumber = plat::Ref<plat::Text>(label);
    }
};
TEST_F(CountLabel, NeverStoredShowsTwo) { EXPECT_EQ(label->text(), "2"); }

struct StoredZeroLabel : CountLabel {
    void SetUpPrefs() override { plat::PrefInt{"superBlock", 2} = 0; }
};
TEST_F(StoredZeroLabel, ShowsZero) { EXPECT_EQ(label->text(), "0"); }

TEST_F(GameFixture, GameTypeKeepsTheValueReadAtSceneStart) {
    Game::GameStatus = 1;  // the first Play sets it
    EXPECT_EQ(game->gameType, Game::GameType::Tutotial);
}

TEST_F(GameFixture, PlayRestoresTheSavedBoardThenTestsItOnce) {
    int restores = 0;
    // The rateus counter stands in for game overs: it rises by one when the board test finds no
    // room.
    auto overs = [] { return Game::rateus.get(); };
    game->restoreSnapshot = [&](Game& g) {
        ++restores;
        // The snapshot hands the game a grid of its own, with no room left.
        auto saved = std::make_shared<BoardGrid>();
        saved->fill(2);
        g.board = saved;
        return true;
    };
    // The count must be 0 before the frame and 1 after it. Running the second test at once, or on
    // the old grid, would break one of the two checks.
    game->InitialStart();
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(overs(), 0);  // the test on the board file's board found room
    frame();
    EXPECT_EQ(overs(), 1);  // and the restored board is tested at the end of the frame
}

TEST_F(GameFixture, AFailedRestoreRunsNoSecondTest) {
    game->restoreSnapshot = [](Game&) { return false; };
    game->InitialStart();
    // Two frames give a wrongly scheduled second test time to run, and the routine count shows
    // that none is still waiting.
    frames(2);
    EXPECT_EQ(Game::rateus.get(), 0);  // no game over
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(GameFixture, PlayAfterLeavingOnTheReviveOfferRestoresNothing) {
    plat::PrefInt{"revivepanel", 0} = 1;
    int restores = 0;
    game->restoreSnapshot = [&](Game&) { return ++restores, true; };
    game->InitialStart();
    EXPECT_EQ(restores, 0);
    EXPECT_EQ(plat::PrefInt({"revivepanel", 0}).get(), 0);
}

TEST_F(GameFixture, PlayShowsTheGamePlayPanelAndStartsOnce) {
    game->InitialStart();
    const std::size_t objects = world.objectCount();
    game->InitialStart();  // a second press in the same scene builds nothing more
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_TRUE(plat::Log::contains("already started"));
}

TEST_F(GameFixture, TheRKeyDealsThreeSingleCellsOnlyWithTheTestersKeys) {
    game->InitialStart();
    auto pressR = [this] {
        world.onEvents = [] {
            plat::Input::beginFrame();
            plat::InputEvent e;
            e.kind = plat::InputEvent::Kind::KeyDown;
            e.key = plat::Key::R;
            plat::Input::apply(e, false);
        };
        frame();
        // The key handler is swapped out after one frame, or the key would go down again on each
        // later frame.
        world.onEvents = [] { plat::Input::beginFrame(); };
        frame();
    };
    std::vector<BlockType> before;
    for (const auto& b : game->listBlockQueue) before.push_back(b->blockType);
    pressR();
    ASSERT_EQ(game->listBlockQueue.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(game->listBlockQueue[i]->blockType, before[i]);

    // The flag is static, so it is put back before the first assertion that could leave the test
    // early and carry it into later tests.
    TestKeys::enabled = true;
    pressR();
    TestKeys::enabled = false;
    ASSERT_EQ(game->listBlockQueue.size(), 3u);
    for (const auto& b : game->listBlockQueue) EXPECT_EQ(b->blockType, BlockType::I1);
}

TEST_F(GameFixture, TheDumpDescribesBoardQueueAndState) {
    game->InitialStart();
    (*game->board)(7, 2) = 5;
    // Only this flag is set, so the dump must say armed true and on false; mixing up the two would
    // fail.
    game->isRotatrion = true;
    nlohmann::ordered_json dump;
    ASSERT_TRUE(plat::ScriptDriver::gameDump);
    plat::ScriptDriver::gameDump(dump);
    ASSERT_EQ(dump["board"].size(), 9u);
    // The dump is indexed [x][y]. The 5 written at (7, 2) must appear at [7][2], and the mirrored
    // [2][7] must stay -1.
    EXPECT_EQ(dump["board"][7][2], 5);
    EXPECT_EQ(dump["board"][2][7], -1);
    EXPECT_EQ(dump["boardCorners"]["botleftBoardPos"][1], -3.4f);
    ASSERT_EQ(dump["queue"].size(), 3u);
    const Block& first = *game->listBlockQueue.front();
    EXPECT_EQ(dump["queue"][0]["slot"], 0);
    EXPECT_EQ(dump["queue"][0]["blockType"], static_cast<int>(first.blockType));
    EXPECT_EQ(dump["queue"][0]["w"], first.w);
    EXPECT_EQ(dump["queue"][0]["mask"].size(), static_cast<std::size_t>(first.h));
    EXPECT_EQ(dump["queue"][0]["state"], "QUEUE");
    EXPECT_EQ(dump["superBlock"]["count"], 2);
    EXPECT_EQ(dump["superBlock"]["present"], true);
    EXPECT_TRUE(dump["selection"].is_null());
    EXPECT_EQ(dump["rotation"]["armed"], true);
    EXPECT_EQ(dump["rotation"]["on"], false);
}

TEST_F(GameFixture, SlideStepsAllocateNothing) {
    game->StartCoroutine(game->MoveBlockQueueToScreen());
    // Counting begins after StartCoroutine, so what it costs to start the routine is left out.
    testing_support::AllocCounter allocs;
    frames(10);
    EXPECT_EQ(allocs.count(), 0u);
}

}  // namespace
