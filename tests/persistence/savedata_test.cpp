/*
 * Drives savedata through its save file, board1111.txt, and the game controller's board, and
 * compares exact bytes and cells. Data goes out from the grid that dataArray shares with
 * game->board, plus the waiting queue pieces, as one line of JSON. It comes back through loaddata,
 * which gives the controller a new grid and shows the filled cells. Several tests turn on whether
 * a board is in play yet, because a store from the bare home screen must leave the old file in
 * place. A typical test lays down a file, calls homeScreen, then newBoard, then stores or loads.
 */
#include "persistence/savedata.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/persistence/persistence_fixture.h"

namespace {

using persistencetest::PersistenceFixture;
using persistencetest::slurp;
using persistencetest::spill;

// An empty board but for (0,0) = 3, (0,8) = 5, (4,2) = 7 and (8,8) = 9, with the queue 3, 14, 7.
constexpr const char* kSnapshot =
    "{\"listdata\":["
    "3,-1,-1,-1,-1,-1,-1,-1,5,"
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "-1,-1,7,-1,-1,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,-1,-1,-1,9"
    "],\"blockTypeData\":[3,14,7]}";

// Three rows of 27 zeros make the 81 cells. Zero is not the empty value the game fills with, which
// is -1, but loaddata turns both into -1, so this file restores an empty board.
constexpr const char* kZeroSnapshot =
    "{\"listdata\":["
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
    "],\"blockTypeData\":[]}";

// Splits the set-up in two so that a test can act between the steps: homeScreen gives the
// controller and savedata, newBoard gives the cells. newBoard needs homeScreen first, because
// buildCells writes into the controller that addGame creates.
struct SavedGame : PersistenceFixture {
    // A scene as it stands on the home screen: the controller exists, its board does not yet.
    void homeScreen(const std::string& theme = "Classic") {
        plat::Prefs::store().setText("CurentThemes_2", theme);
        addGame(theme);
        save = addSavedata();
        world.runFrame(enginetest::kFrame);
    }
    // Play: the new board's cells exist, all hidden, and the model is empty.
    void newBoard(const std::string& sprite = "Classic/1") {
        buildCells(sprite);
        // Fills the existing grid in place. A pointer taken before this call, such as dataArray,
        // still refers to the board in play.
        game->board->fill(BoardGrid::kEmpty);
    }
    // Gives the cells of kSnapshot. The file runs through y inside x, so cell (x, y) is value x *
    // 9 + y: the 7 at (4,2) is value 38, counting from 0.
    void placeSnapshotBoard(BoardGrid& b) {
        b.fill(BoardGrid::kEmpty);
        b(0, 0) = 3, b(0, 8) = 5, b(4, 2) = 7, b(8, 8) = 9;
    }
    std::string saved() { return slurp(file("board1111.txt")); }

    // Null until homeScreen, or the test itself, adds the component.
    savedata* save = nullptr;
};

TEST_F(SavedGame, StoreWritesTheHandedOverBoardByteForByte) {
    homeScreen();
    newBoard();
    save->dataArray = game->board;  // a placement hands the live board over
    // Changes after the hand-over are the same grid: the store sees them.
    placeSnapshotBoard(*game->board);
    addQueuePiece(BlockType::I3);
    addQueuePiece(BlockType::NT);
    addQueuePiece(BlockType::L);
    save->storelist();
    EXPECT_EQ(saved(), kSnapshot);
    // Nothing but the finished file may remain in the folder; a helper file left over from the
    // write would show up here.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"board1111.txt"});
    EXPECT_EQ(savedata::filePath(), folder.path() + "/board1111.txt");
}

TEST_F(SavedGame, StoreListsOnlyThePiecesStillWaiting) {
    homeScreen();
    newBoard();
    save->dataArray = game->board;
    addQueuePiece(BlockType::I5);
    addQueuePiece(BlockType::N);
    addQueuePiece(BlockType::O);
    // A placed piece loses both its object and its queue entry, so the list holds no reference to
    // a destroyed block when the store walks it.
    world.Destroy(game->listBlockQueue.back()->gameObject());
    game->listBlockQueue.pop_back();  // placed
    save->storelist();
    const std::string text = saved();
    // The first "]," closes listdata, since the numbers before it hold no brackets. What is left
    // is the queue: I5 is 5 and N is 12, in queue order, without the O that was placed.
    EXPECT_EQ(text.substr(text.find("],")), "],\"blockTypeData\":[5,12]}");
}

// The home screen right after Home: the scene was reloaded and nothing has been handed over.
// No way of storing there may replace the game the player just left.
enum class Trigger { Store, FocusLoss, SpaceKey };
// Runs one check over the three ways a store can start: a direct call, the loss of focus and the
// Space key.
class HomeScreenStore : public SavedGame, public ::testing::WithParamInterface<Trigger> {};

TEST_P(HomeScreenStore, KeepsTheSavedGame) {
    spill(file("board1111.txt"), kSnapshot);
    homeScreen();
    switch (GetParam()) {
        case Trigger::Store: save->storelist(); break;
        case Trigger::FocusLoss:
            world.broadcastFocus(false);
            // The log line appears although the store is then refused, so it tells that a store
            // was asked for, not that a file was written.
            EXPECT_TRUE(hasLine(plat::LogLevel::Info, "focus Data save"));
            break;
        case Trigger::SpaceKey:
            pressKeys({plat::Key::Space});
            EXPECT_TRUE(hasLine(plat::LogLevel::Error, "Data save"));
            break;
    }
    EXPECT_EQ(saved(), kSnapshot);
    // A refused store must not take over the controller's grid either, or the next one would write
    // an empty board over the saved game.
    EXPECT_FALSE(save->boardHandedOver());
    EXPECT_TRUE(plat::Log::contains("the saved game is kept"));
}

INSTANTIATE_TEST_SUITE_P(Triggers, HomeScreenStore, ::testing::Values(Trigger::Store, Trigger::FocusLoss, Trigger::SpaceKey),
                         [](const ::testing::TestParamInfo<Trigger>& i) {
                             return std::string(i.param == Trigger::Store ? "Store" : i.param == Trigger::FocusLoss ? "FocusLoss" : "SpaceKey");
                         });

TEST_F(SavedGame, WithoutAnyGameControllerNothingIsStoredOrRestored) {
    spill(file("board1111.txt"), kSnapshot);
    save = addSavedata();
    world.runFrame(enginetest::kFrame);
    // Both keys go down in the same frame, so the store and the load each have to cope with a
    // missing controller.
    pressKeys({plat::Key::Space, plat::Key::A});
    EXPECT_FALSE(save->loaddata());
    EXPECT_EQ(saved(), kSnapshot);
}

// Covers the one store that has to find its grid by itself: dataArray is unset when focus is lost,
// and afterwards it points at the controller's board.
TEST_F(SavedGame, AGameStartedFromTheBoardFileIsSavedToo) {
    // The last run ended on the revive offer: Play built the board from the board file and
    // restored nothing, so no grid was handed over. Its board is still the game in progress.
    homeScreen();
    newBoard();
    placeSnapshotBoard(*game->board);
    addQueuePiece(BlockType::I3);
    addQueuePiece(BlockType::NT);
    addQueuePiece(BlockType::L);
    world.broadcastFocus(false);
    EXPECT_EQ(saved(), kSnapshot);
    EXPECT_EQ(save->dataArray, game->board);
}

// Unlike a store, a reset does write from the home screen without a grid: 81 zeros and an empty
// queue. The second half loads that file and expects each 0 to come back as kEmpty with its cell
// hidden.
TEST_F(SavedGame, ResetOnTheHomeScreenClearsTheSavedGame) {
    spill(file("board1111.txt"), kSnapshot);
    homeScreen();
    save->ResetListDataByZero();  // first Play ever, before the board is built
    EXPECT_EQ(saved(), kZeroSnapshot);

    newBoard();
    ASSERT_TRUE(save->loaddata());
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            ASSERT_EQ((*game->board)(x, y), BoardGrid::kEmpty);
            ASSERT_FALSE(shown(x, y));
        }
}

// With a grid handed over, the reset works on that shared grid, so the controller's own board
// turns to 0 as well, not to -1. The queue is not cleared: the waiting I2 is still written.
TEST_F(SavedGame, ResetAfterAHandOverZeroesTheLiveBoard) {
    homeScreen();
    newBoard();
    placeSnapshotBoard(*game->board);
    save->dataArray = game->board;
    addQueuePiece(BlockType::I2);
    save->ResetListDataByZero();  // Skip on the revive offer
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) ASSERT_EQ((*game->board)(x, y), 0);
    std::string expected = kZeroSnapshot;
    // The first "[]" is the queue's, because the zero list opens with "[0". Replacing it gives a
    // queue that holds the single piece 2.
    expected.replace(expected.find("[]"), 2, "[2]");
    EXPECT_EQ(saved(), expected);
}

// One theme and the sprites expected after a restore. Classic shows one sprite for both colours,
// Dark and Light both take "Dark/" plus the value, and other themes leave the sprite the cell was
// built with, here "1_6".
struct ThemeCase {
    const char* theme;
    const char* spriteFor6;  // what a restored cell of colour 6 shows
    const char* spriteFor2;
    friend void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.theme; }
};
class RestoreTheme : public SavedGame, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(RestoreTheme, ReplacesTheBoardAndShowsTheSavedCells) {
    const ThemeCase& c = GetParam();
    std::string list;
    for (int i = 0; i < 81; ++i) {
        const int x = i / 9, y = i % 9;
        // Value i belongs to cell (i / 9, i % 9), so the 6 is value 21, the 2 is value 72 and the
        // lone -1 is value 50. Mixing -1 with zeros checks that both are restored as -1.
        const int v = (x == 2 && y == 3) ? 6 : (x == 8 && y == 0) ? 2 : (x == 5 && y == 5) ? -1 : 0;
        list += (i ? "," : "") + std::to_string(v);
    }
    spill(file("board1111.txt"), "{\"listdata\":[" + list + "],\"blockTypeData\":[1]}");
    homeScreen(c.theme);
    newBoard("1_6");
    const std::shared_ptr<BoardGrid> before = game->board;

    ASSERT_TRUE(save->loaddata());
    // A restore replaces the grid instead of filling the old one. The controller, aaa and
    // dataArray must then share the new grid, or later moves would be missing from the next store.
    EXPECT_NE(game->board, before);
    EXPECT_EQ(game->board, save->aaa);
    EXPECT_EQ(game->board, save->dataArray);
    EXPECT_EQ(save->aa.listdata.size(), 81u);
    // The read position stops one past the last cell, 9 * 9.
    EXPECT_EQ(save->index, 81);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const int want = (x == 2 && y == 3) ? 6 : (x == 8 && y == 0) ? 2 : -1;
            ASSERT_EQ((*game->board)(x, y), want) << x << "," << y;
            ASSERT_EQ(shown(x, y), want > 0) << x << "," << y;
            // Cells that stay hidden must keep the sprite they were built with.
            if (want <= 0) {
                ASSERT_EQ(cell(x, y).sprite, "1_6");
            }
        }
    EXPECT_EQ(cell(2, 3).sprite, c.spriteFor6);
    EXPECT_EQ(cell(8, 0).sprite, c.spriteFor2);

    // From now on a store writes the restored grid, and so whatever play does to it.
    (*game->board)(0, 0) = 4;
    save->storelist();
    // Cell (0,0) is the first value in the file, so the first 15 characters are enough to show
    // that the change was stored.
    EXPECT_EQ(saved().substr(0, 15), "{\"listdata\":[4,");
}

INSTANTIATE_TEST_SUITE_P(Themes, RestoreTheme,
                         ::testing::Values(ThemeCase{"Classic", "Classic/1", "Classic/1"}, ThemeCase{"Dark", "Dark/6", "Dark/2"},
                                           ThemeCase{"Light", "Dark/6", "Dark/2"}, ThemeCase{"Blue", "1_6", "1_6"},
                                           ThemeCase{"Sepia", "1_6", "1_6"}),
                         [](const ::testing::TestParamInfo<ThemeCase>& i) { return std::string(i.param.theme); });

TEST_F(SavedGame, HomeThenPlayBringsBackTheSameCells) {
    homeScreen("Dark");
    newBoard();
    save->dataArray = game->board;
    placeSnapshotBoard(*game->board);
    save->storelist();  // Home
    const std::string stored = saved();

    // The reloaded scene: a new board, empty, then Play restores through the game's restore hook.
    game->board = std::make_shared<BoardGrid>();
    game->board->fill(BoardGrid::kEmpty);
    // An unset hook could not be called, so it is checked first.
    ASSERT_TRUE(game->restoreSnapshot);
    ASSERT_TRUE(game->restoreSnapshot(*game));
    EXPECT_EQ((*game->board)(0, 0), 3);
    EXPECT_EQ((*game->board)(4, 2), 7);
    EXPECT_EQ((*game->board)(8, 8), 9);
    EXPECT_EQ((*game->board)(1, 1), -1);
    EXPECT_EQ(cell(4, 2).sprite, "Dark/7");
    save->storelist();
    // Storing the restored game must give the same bytes again, so a round trip through the file
    // loses and adds nothing.
    EXPECT_EQ(saved(), stored);
}

// Extra values do not spoil a file, and neither does a queue that is text instead of a list:
// loaddata needs just the cells.
TEST_F(SavedGame, MoreThanEightyOneValuesRestoreTheFirstEightyOne) {
    std::string list;
    // The nine extra values are 5 while the first 81 are 0, so a value read from beyond the end
    // would show up as a filled cell.
    for (int i = 0; i < 90; ++i) list += (i ? "," : "") + std::to_string(i < 81 ? 0 : 5);
    // Members in another order, spaces and line feeds: any JSON reader's output reads back.
    spill(file("board1111.txt"), "{ \"blockTypeData\": \"none\",\n  \"listdata\": [" + list + "] }\n");
    homeScreen();
    newBoard();
    ASSERT_TRUE(save->loaddata());
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) ASSERT_EQ((*game->board)(x, y), -1);
}

// Each ends with the board built for the new game left exactly as it was.
struct BadSnapshot {
    const char* name;
    std::function<std::string()> bytes;  // null: no file at all
    friend void PrintTo(const BadSnapshot& c, std::ostream* os) { *os << c.name; }
};
class BadSnapshots : public SavedGame, public ::testing::WithParamInterface<BadSnapshot> {};

// Joins n copies of v with commas: values(3) is "1,1,1". The reserve counts each copy and its
// comma, which spares the multi-megabyte case repeated regrowth.
std::string values(int n, const std::string& v = "1") {
    std::string out;
    out.reserve(static_cast<std::size_t>(n) * (v.size() + 1));
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + v;
    return out;
}
// Puts the text between the brackets unchecked, so a case can pass in broken values.
std::string withList(const std::string& list) { return "{\"listdata\":[" + list + "],\"blockTypeData\":[]}"; }

TEST_P(BadSnapshots, RestoreNothing) {
    const BadSnapshot& c = GetParam();
    if (c.bytes) spill(file("board1111.txt"), c.bytes());
    homeScreen("Dark");
    newBoard();
    (*game->board)(3, 3) = 2;
    cell(3, 3).gameObject()->SetActive(true);
    // The pointer shows whether the grid was swapped and the copy shows whether its contents
    // changed; a failed load may do neither. The filled, visible cell (3,3) gives such damage
    // something to spoil.
    const std::shared_ptr<BoardGrid> before = game->board;
    const BoardGrid copy = *before;

    EXPECT_FALSE(save->loaddata());
    EXPECT_EQ(game->board, before);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            ASSERT_EQ((*game->board)(x, y), copy(x, y));
            ASSERT_EQ(shown(x, y), x == 3 && y == 3);
            ASSERT_EQ(cell(x, y).sprite, "Classic/1");
        }
    EXPECT_FALSE(save->boardHandedOver());
    // What was read before the failure must not linger in the record.
    EXPECT_TRUE(save->aa.listdata.empty());
    // The file is left for the player to recover, never rewritten by a failed read.
    if (c.bytes) {
        EXPECT_EQ(saved(), c.bytes());
    }
}

// Many cases pair 80 good values with one bad one, so the count of 81 is right and the value alone
// causes the refusal; 2147483648 is one past the largest 32-bit int. BinaryGarbage passes its
// length because a plain string would end at its leading zero byte. TenMegabytes holds nothing but
// zeros, which are valid cells, so its refusal comes from its size.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSnapshots,
    ::testing::Values(
        BadSnapshot{"Missing", nullptr}, BadSnapshot{"Empty", [] { return std::string(); }},
        BadSnapshot{"Truncated", [] { return std::string(kSnapshot).substr(0, 120); }},
        BadSnapshot{"NotAnObject", [] { return std::string("[1,2,3]"); }},
        BadSnapshot{"Null", [] { return std::string("null"); }},
        BadSnapshot{"NoListdata", [] { return std::string("{\"blockTypeData\":[1,2]}"); }},
        BadSnapshot{"ListdataIsText", [] { return std::string("{\"listdata\":\"1,2,3\"}"); }},
        BadSnapshot{"EightyValues", [] { return withList(values(80)); }},
        BadSnapshot{"NoValues", [] { return withList(""); }},
        BadSnapshot{"QuotedNumber", [] { return withList(values(80) + ",\"5\""); }},
        BadSnapshot{"Fraction", [] { return withList(values(80) + ",1.5"); }},
        BadSnapshot{"Exponent", [] { return withList(values(80) + ",1e3"); }},
        BadSnapshot{"Boolean", [] { return withList(values(80) + ",true"); }},
        BadSnapshot{"PastInt32", [] { return withList(values(80) + ",2147483648"); }},
        BadSnapshot{"BelowInt32", [] { return withList("-2147483649," + values(80)); }},
        BadSnapshot{"Huge", [] { return withList(values(80) + ",99999999999999999999999999"); }},
        BadSnapshot{"NestedArrays", [] { return withList(values(80) + ",[1]"); }},
        BadSnapshot{"DeepNesting", [] { return "{\"listdata\":" + std::string(30000, '[') + std::string(30000, ']') + "}"; }},
        BadSnapshot{"TrailingGarbage", [] { return std::string(kSnapshot) + "x"; }},
        BadSnapshot{"TwoObjects", [] { return std::string(kSnapshot) + kSnapshot; }},
        // Whole numbers, but no cell the game writes: they would block placement unseen.
        BadSnapshot{"MinusFive", [] { return withList("-5," + values(80)); }},
        BadSnapshot{"Ten", [] { return withList(values(80) + ",10"); }},
        BadSnapshot{"Int32Max", [] { return withList(values(40) + ",2147483647," + values(40)); }},
        BadSnapshot{"BinaryGarbage", [] { return std::string("\x00\xff{\"listdata\":[\x80\x01]}", 20); }},
        BadSnapshot{"TenMegabytes", [] { return withList(values(5 * 1024 * 1024, "0")); }}),
    [](const ::testing::TestParamInfo<BadSnapshot>& i) { return std::string(i.param.name); });

TEST_F(SavedGame, DebugKeysOnTheHomeScreenBreakNothing) {
    spill(file("board1111.txt"), kSnapshot);
    homeScreen();
    const std::shared_ptr<BoardGrid> before = game->board;
    pressKeys({plat::Key::A});
    EXPECT_TRUE(hasLine(plat::LogLevel::Error, "Data Load"));
    // The file is a good one, yet the key restores nothing, because there are no cells to show it
    // on before Play.
    EXPECT_EQ(game->board, before);
    EXPECT_FALSE(save->boardHandedOver());
    pressKeys({plat::Key::Space, plat::Key::A});
    EXPECT_EQ(saved(), kSnapshot);

    // Once Play has built the board, A restores and Space stores.
    newBoard();
    pressKeys({plat::Key::A});
    EXPECT_EQ((*game->board)(4, 2), 7);
    EXPECT_TRUE(shown(4, 2));
    (*game->board)(4, 2) = -1;
    pressKeys({plat::Key::Space});
    // The 7 follows two -1 values in its row, so this text is gone once (4,2) has been emptied and
    // stored.
    EXPECT_EQ(saved().find("-1,-1,7"), std::string::npos);
}

TEST_F(SavedGame, InstanceSaysWhenThereIsNone) {
    EXPECT_EQ(savedata::Instance(), nullptr);
    EXPECT_TRUE(plat::Log::contains("SaveData Is Null"));
    homeScreen();
    EXPECT_EQ(savedata::Instance(), save);
}

// The record by itself checks neither the number of values nor their range: four values, among
// them 12 and the smallest int, go out and come back unchanged. Those limits are applied when
// loaddata uses the record.
TEST(SnapshotRecord, WritesMembersInOrderOnOneLineWithNoSpaces) {
    data d;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    d.listdata = {-1, 0, 12, -2147483647 - 1};
    d.blockTypeData = {BlockType::I1, BlockType::NT};
    EXPECT_EQ(d.toJson(), "{\"listdata\":[-1,0,12,-2147483648],\"blockTypeData\":[1,14]}");
    EXPECT_EQ(data{}.toJson(), "{\"listdata\":[],\"blockTypeData\":[]}");

    data back;
    std::string why;
    ASSERT_TRUE(data::fromJson(d.toJson(), back, why)) << why;
    EXPECT_EQ(back.listdata, d.listdata);
    EXPECT_EQ(back.blockTypeData, d.blockTypeData);
}

}  // namespace
