/*
 * Checks how the 9 by 9 board and the three-slot queue travel between MatrixHandler's matrices and
 * two text files in a scratch folder. Most tests plant the files, add a handler and run one frame,
 * because the files are read at start-up; they then compare matrices or file bytes. Memory and
 * file run in opposite row order: matrix row 0 is the last line of the board file. Reading goes
 * board first, then queue, and stops at the first fault while keeping the values before it. The
 * matrixtext tests check the written form alone, without files or a handler.
 */
#include "persistence/matrix_handler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "persistence/matrix_text.h"
#include "tests/persistence/persistence_fixture.h"

namespace {

using persistencetest::PersistenceFixture;
using persistencetest::slurp;
using persistencetest::spill;

// A board file whose every value tells where it sits: matrix row r, column c holds 10 r + c + 1.
std::string numberedBoard() {
    std::string out;
    // Rows run downwards because the file starts with the top row: the first line is 81 to 89 and
    // the last is 1 to 9. No two cells share a value, so a swapped row or column shows up at once.
    for (int r = 8; r >= 0; --r)
        for (int c = 0; c < 9; ++c) out += std::to_string(10 * r + c + 1) + (c == 8 ? "\n" : " ");
    return out;
}
// Must keep the same formula as numberedBoard, since the tests use it to say what a cell should
// hold after a read.
int numbered(int r, int c) { return 10 * r + c + 1; }

// Replaces the first occurrence of `from` (as a whole piece text) in the board text.
std::string withPiece(std::string text, const std::string& from, const std::string& to) {
    // The search is plain text from the top line down, so the piece must be one that first occurs
    // where the test wants it. "1 2 3" is found only in the last line, as elsewhere each number
    // has two digits.
    const std::size_t at = text.find(from);
    // An ASSERT cannot be used in a function that returns a value. If the piece is missing,
    // replace throws on the bad position and the test still fails.
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, from.size(), to);
}

struct MatrixFiles : PersistenceFixture {
    // A null pointer leaves the file absent, while a pointer to an empty string creates an empty
    // file; the two cases behave differently. A firstTime of 0 leaves the stored mark alone, which
    // gives the first-run path. The files must be in place before the frame runs.
    MatrixHandler* startWith(const std::string* board, const std::string* queue, int firstTime = 1) {
        if (board) spill(file("board.txt"), *board);
        if (queue) spill(file("block.txt"), *queue);
        if (firstTime) MatrixHandler::FirstTime = firstTime;
        MatrixHandler* mh = addMatrixHandler();
        world.runFrame(enginetest::kFrame);  // start-up runs before the first frame
        return mh;
    }
};

TEST_F(MatrixFiles, FreshInstallCreatesBothFilesEmptyAndStartsOnAnEmptyBoard) {
    MatrixHandler* mh = startWith(nullptr, nullptr, 0);
    EXPECT_EQ(MatrixHandler::FirstTime, 1);
    ASSERT_TRUE(plat::fileExists(file("board.txt")));
    ASSERT_TRUE(plat::fileExists(file("block.txt")));
    EXPECT_EQ(slurp(file("board.txt")), "");
    EXPECT_EQ(slurp(file("block.txt")), "");
    EXPECT_EQ(mh->arr, IntMatrix(9, 9, 0));
    EXPECT_EQ(mh->arr2, IntMatrix(1, 3, 0));
    EXPECT_FALSE(mh->notZero);
    EXPECT_EQ(mh->matrixpath, folder.path() + "/board.txt");
    EXPECT_EQ(mh->blockQueueMatrixpath, folder.path() + "/block.txt");
    // Empty files are the normal state of a fresh install, not worth a warning.
    EXPECT_FALSE(plat::Log::contains("board.txt"));
}

TEST_F(MatrixFiles, FirstRunKeepsFilesThatAlreadyExist) {
    // The score keeper stores a text under the same key, which reads as "never created": the
    // files are then looked for again, and existing ones are left as they are.
    plat::Prefs::store().setText("FirstTime", "Second");
    const std::string board = numberedBoard(), queue = "7 0 12";
    // The 0 keeps startWith from replacing the text that was just stored under the key.
    MatrixHandler* mh = startWith(&board, &queue, 0);
    EXPECT_EQ(slurp(file("board.txt")), board);
    EXPECT_EQ(slurp(file("block.txt")), queue);
    EXPECT_EQ(mh->arr(8, 8), numbered(8, 8));
    // The number has now taken the place of the text, so the next start is no longer a first run.
    EXPECT_EQ(MatrixHandler::FirstTime, 1);
}

TEST_F(MatrixFiles, BoardFileReadsLikeTheScreenTopRowFirst) {
    std::string board;
    // Only the first and last lines carry values other than zero, at their ends, so a board read
    // upside down or mirrored puts them in the wrong corner.
    for (int i = 0; i < 9; ++i) board += i == 0 ? "0 0 0 0 0 0 0 0 5\n" : i == 8 ? "3 0 0 0 0 0 0 0 -2\n" : "0 0 0 0 0 0 0 0 0\n";
    const std::string queue = "0 0 9";
    MatrixHandler* mh = startWith(&board, &queue);
    EXPECT_EQ(mh->arr(8, 8), 5);   // first line, last value: the top-right cell
    EXPECT_EQ(mh->arr(0, 0), 3);   // last line, first value: the bottom-left cell
    EXPECT_EQ(mh->arr(0, 8), -2);
    EXPECT_EQ(mh->arr(4, 4), 0);
    EXPECT_EQ(mh->arr2(0, 2), 9);
    // One slot other than zero is enough to raise the flag.
    EXPECT_TRUE(mh->notZero);
}

TEST_F(MatrixFiles, QueueOfZerosLeavesTheFlagDown) {
    // The board is full of values other than zero, which shows that the flag depends on the queue
    // alone.
    const std::string board = numberedBoard(), queue = "0 0 0";
    MatrixHandler* mh = startWith(&board, &queue);
    EXPECT_EQ(mh->arr2, IntMatrix(1, 3, 0));
    EXPECT_FALSE(mh->notZero);
}

TEST_F(MatrixFiles, MissingQueueFileStopsBeforeAnyParsing) {
    const std::string board = numberedBoard();
    MatrixHandler* mh = startWith(&board, nullptr);
    // The board file is intact, yet nothing of it is read: both files must exist before either is
    // parsed.
    EXPECT_EQ(mh->arr, IntMatrix(9, 9, 0));
    EXPECT_FALSE(plat::fileExists(file("block.txt")));  // created only on the first run
}

// Each case: the two files, how many board entries are read (in reading order: row 0 first,
// column 0 first) before the read stops, and what the queue then holds.
struct BadFiles {
    const char* name;
    // A function rather than a string, so that large texts such as the ten-megabyte one are built
    // only when their test runs.
    std::function<std::string()> board;
    std::string queue;
    int boardEntriesRead;
    std::array<int, 3> slots;
    bool notZero;
    // Lets the test library print the case by name instead of dumping the bytes of the struct.
    friend void PrintTo(const BadFiles& c, std::ostream* os) { *os << c.name; }
};

class MatrixFilesBad : public MatrixFiles, public ::testing::WithParamInterface<BadFiles> {};

TEST_P(MatrixFilesBad, KeepWhatWasReadBeforeTheFault) {
    const BadFiles& c = GetParam();
    const std::string board = c.board();
    MatrixHandler* mh = startWith(&board, &c.queue);
    for (int r = 0; r < 9; ++r)
        for (int col = 0; col < 9; ++col) {
            // Turns the cell into its place in reading order. In WordInTopRow the bad value
            // replaces 83, at row 8, column 2, so 8 * 9 + 2 = 74 entries were read before it and
            // the other seven stay 0.
            const bool read = r * 9 + col < c.boardEntriesRead;
            ASSERT_EQ(mh->arr(r, col), read ? numbered(r, col) : 0) << "row " << r << " column " << col;
        }
    EXPECT_EQ(mh->arr2(0, 0), c.slots[0]);
    EXPECT_EQ(mh->arr2(0, 1), c.slots[1]);
    EXPECT_EQ(mh->arr2(0, 2), c.slots[2]);
    EXPECT_EQ(mh->notZero, c.notZero);
    // The files themselves are never rewritten by a read.
    EXPECT_EQ(slurp(file("board.txt")), board);
    EXPECT_EQ(slurp(file("block.txt")), c.queue);
}

// Each step moves just past the next line feed, so 4 gives matrix rows 8 to 5. The count may be at
// most 9: one more would find nothing, wrap the position to 0 and return an empty text.
std::string firstLines(int n) {
    const std::string all = numberedBoard();
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = all.find('\n', at) + 1;
    return all.substr(0, at);
}

// Any fault in the board leaves the queue unread, so its slots stay 0 and the flag stays down. A
// queue fault keeps the slots before it: "7 0" gives 7, 0, 0 with the flag up. QueueExtremes also
// shows that a plus sign is accepted and a fourth value ignored. 2147483648 is one above the
// largest int and counts as a fault. The binary texts pass their length because they contain a
// zero byte, which would otherwise end them early.
INSTANTIATE_TEST_SUITE_P(
    Table, MatrixFilesBad,
    ::testing::Values(
        BadFiles{"Intact", numberedBoard, "7 0 12", 81, {7, 0, 12}, true},
        BadFiles{"EmptyBoard", [] { return std::string(); }, "7 0 12", 0, {0, 0, 0}, false},
        // Row 0 lives on line 9, so a short file fails on the very first row.
        BadFiles{"FourLines", [] { return firstLines(4); }, "7 0 12", 0, {0, 0, 0}, false},
        BadFiles{"EightLines", [] { return firstLines(8); }, "7 0 12", 0, {0, 0, 0}, false},
        BadFiles{"NoFinalLineFeed", [] { return numberedBoard().substr(0, numberedBoard().size() - 1); }, "1 2 3", 81, {1, 2, 3}, true},
        BadFiles{"CrLfLines", [] {
                     // All 81 values are expected, so the carriage return that now follows the
                     // ninth value of each line must not count as a fault.
                     std::string text = numberedBoard(), out;
                     for (char ch : text) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
                     return out;
                 }, "1 2 3", 81, {1, 2, 3}, true},
        // The top line (matrix row 8) is read last: rows 0..7 and the first values of row 8 stay.
        BadFiles{"WordInTopRow", [] { return withPiece(numberedBoard(), "83", "x"); }, "7 0 12", 74, {0, 0, 0}, false},
        BadFiles{"HugeNumber", [] { return withPiece(numberedBoard(), "14", "99999999999"); }, "7 0 12", 12, {0, 0, 0}, false},
        BadFiles{"JustPastIntMax", [] { return withPiece(numberedBoard(), "1 2 3", "2147483648 2 3"); }, "7 0 12", 0, {0, 0, 0}, false},
        BadFiles{"FloatValue", [] { return withPiece(numberedBoard(), "25", "2.5"); }, "7 0 12", 22, {0, 0, 0}, false},
        BadFiles{"DoubleSpace", [] { return withPiece(numberedBoard(), "31 32", "31  32"); }, "7 0 12", 28, {0, 0, 0}, false},
        BadFiles{"EightValuesOnALine", [] { return withPiece(numberedBoard(), " 49\n", "\n"); }, "7 0 12", 44, {0, 0, 0}, false},
        BadFiles{"LoneMinus", [] { return withPiece(numberedBoard(), "1 2 3", "- 2 3"); }, "7 0 12", 0, {0, 0, 0}, false},
        BadFiles{"BinaryGarbage", [] { return std::string("\x00\xff\x7f\x80 \n\x01\x02", 8); }, "7 0 12", 0, {0, 0, 0}, false},
        BadFiles{"TenMegabytes", [] { return std::string(10 * 1024 * 1024, '7'); }, "7 0 12", 0, {0, 0, 0}, false},
        BadFiles{"QueueShort", numberedBoard, "7 0", 81, {7, 0, 0}, true},
        BadFiles{"QueueCommas", numberedBoard, "7,0,12", 81, {0, 0, 0}, false},
        BadFiles{"QueueSecondIsWord", numberedBoard, "0 zero 4", 81, {0, 0, 0}, false},
        BadFiles{"QueueHuge", numberedBoard, "5 0 -99999999999", 81, {5, 0, 0}, true},
        BadFiles{"QueueExtremes", numberedBoard, "2147483647 -2147483648 +3 9", 81, {INT_MAX, INT_MIN, 3}, true},
        BadFiles{"QueueBinary", numberedBoard, std::string("\xff\xfe\x00 1", 5), 81, {0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<BadFiles>& i) { return std::string(i.param.name); });

TEST_F(MatrixFiles, TenMegabyteFileIsNotReadAndSaysWhy) {
    // One unbroken run of digits, far larger than any real board.
    const std::string board(10 * 1024 * 1024, '1'), queue = "1 2 3";
    MatrixHandler* mh = startWith(&board, &queue);
    EXPECT_EQ(mh->arr, IntMatrix(9, 9, 0));
    // The table already checks that such a file leaves the board empty; this test adds that the
    // log names the size limit as the reason.
    EXPECT_TRUE(plat::Log::contains("more than the"));
}

TEST(MatrixText, WritesTheBoardFileByteForByte) {
    EXPECT_EQ(matrixtext::boardText(IntMatrix(9, 9, 0)),
              "0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n");
    // Nine lines of nine digits, eight spaces and one line feed make 9 * 18 = 162 bytes. The last
    // line therefore ends in a line feed too, and no line has a trailing space.
    EXPECT_EQ(matrixtext::boardText(IntMatrix(9, 9, 0)).size(), 162u);

    IntMatrix arr(9, 9, 0);
    arr(0, 0) = 3;     // bottom-left: last line, first value
    arr(8, 8) = 5;     // top-right: first line, last value
    arr(4, 1) = -1;
    arr(7, 0) = 2147483647;
    arr(1, 8) = INT_MIN;
    EXPECT_EQ(matrixtext::boardText(arr),
              "0 0 0 0 0 0 0 0 5\n"
              "2147483647 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0\n"
              "0 -1 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 -2147483648\n"
              "3 0 0 0 0 0 0 0 0\n");
    // A matrix without cells gives no text at all, not nine blank lines.
    EXPECT_EQ(matrixtext::boardText(IntMatrix()), "");
}

TEST(MatrixText, WritesTheQueueFileWithNoLineFeed) {
    IntMatrix q(1, 3, 0);
    q(0, 0) = 7, q(0, 2) = 12;
    // Unlike the board text, the queue ends right after its last value.
    EXPECT_EQ(matrixtext::queueText(q), "7 0 12");
    q(0, 1) = -4;
    EXPECT_EQ(matrixtext::queueText(q), "7 -4 12");
}

TEST_F(MatrixFiles, WritesReplaceTheFilesWithExactlyTheMatrices) {
    const std::string board = numberedBoard(), queue = "7 4 12";
    MatrixHandler* mh = startWith(&board, &queue);
    // What was read is written back unchanged, twice over by SaveFunction.
    mh->SaveFunction();
    EXPECT_EQ(slurp(file("board.txt")), board);

    // With a single number the call empties that slot and rewrites the file, so 7 4 12 becomes 7 0
    // 12. With an array it replaces all three slots.
    mh->BlockQueueMatrix(1);
    EXPECT_EQ(slurp(file("block.txt")), "7 0 12");
    mh->BlockQueueMatrix(std::array<int, 3>{3, 14, -1});
    EXPECT_EQ(slurp(file("block.txt")), "3 14 -1");
    mh->BlockQueueMatrix(3);  // no such slot
    EXPECT_EQ(slurp(file("block.txt")), "3 14 -1");

    mh->arr = IntMatrix(9, 9, 0);
    mh->arr(0, 0) = 3;
    mh->WriteDataInMatrix2();
    std::string expected;
    // Row 0 is written last, so eight lines of zeros come before the line with the 3.
    for (int i = 0; i < 8; ++i) expected += "0 0 0 0 0 0 0 0 0\n";
    expected += "3 0 0 0 0 0 0 0 0\n";
    EXPECT_EQ(slurp(file("board.txt")), expected);
    // Every write goes through a temporary file that does not outlive it.
    EXPECT_FALSE(plat::fileExists(file("board.txt.tmp")));
    EXPECT_FALSE(plat::fileExists(file("block.txt.tmp")));
}

TEST_F(MatrixFiles, WriteThenReadGivesTheSameMatrices) {
    // Empty files rather than missing ones, so the handler starts normally with zeroed matrices.
    const std::string none;
    MatrixHandler* mh = startWith(&none, &none);
    // The formula gives values from -5 to 17, so signs, zeros and two-digit numbers all make the
    // trip. Row 1, column 2 gives (37 + 22) % 23 - 5 = 8.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) mh->arr(r, c) = (r * 37 + c * 11) % 23 - 5;
    mh->SaveFunction();
    mh->BlockQueueMatrix(std::array<int, 3>{0, 13, 2});
    const IntMatrix written = mh->arr, writtenQueue = mh->arr2;

    // A second handler in the same world reads the files at its own start-up, so its matrices can
    // only come from what the first one wrote.
    MatrixHandler* again = addMatrixHandler();
    world.runFrame(enginetest::kFrame);
    EXPECT_EQ(again->arr, written);
    EXPECT_EQ(again->arr2, writtenQueue);
    EXPECT_TRUE(again->notZero);
}

TEST_F(MatrixFiles, EmptyingOperationsEmptyTheFilesButNotTheMatrices) {
    const std::string board = numberedBoard(), queue = "7 4 12";
    MatrixHandler* mh = startWith(&board, &queue);
    // Despite its name this call empties the board file and leaves the queue file alone;
    // ResetAllMatrixes below empties the queue file as well.
    mh->BoardDataSave();
    EXPECT_EQ(slurp(file("board.txt")), "");
    EXPECT_EQ(slurp(file("block.txt")), queue);
    mh->ResetAllMatrixes();
    EXPECT_EQ(slurp(file("block.txt")), "");
    // The matrices in memory still hold the old game, so writing them again would bring it back
    // into the files.
    EXPECT_EQ(mh->arr(8, 8), numbered(8, 8));
    EXPECT_EQ(mh->arr2(0, 0), 7);
}

TEST_F(MatrixFiles, SuperBlockClearZeroesTheRowAndColumnOfTheDrop) {
    const std::string board = numberedBoard(), queue = "1 1 1";
    MatrixHandler* mh = startWith(&board, &queue);
    // The list overload takes rows first and columns second.
    mh->UpdateValuesInMatrix(std::vector<int>{6}, std::vector<int>{2});  // drop at column 2, row 6
    // The row and the column share one cell, so 17 cells are zeroed and the other 64 must keep
    // their numbers.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) ASSERT_EQ(mh->arr(r, c), (r == 6 || c == 2) ? 0 : numbered(r, c)) << r << "," << c;
    // Indices off the board are ignored rather than written past the grid.
    mh->UpdateValuesInMatrix(std::vector<int>{-1, 9}, std::vector<int>{42});
    EXPECT_EQ(mh->arr(0, 0), numbered(0, 0));
}

TEST_F(MatrixFiles, SingleCellUpdateStaysOnTheBoard) {
    const std::string none;
    MatrixHandler* mh = startWith(&none, &none);
    // The single-cell overload takes the column first and then the row, the reverse of both the
    // list overload and the matrix index.
    mh->UpdateValuesInMatrix(7, 2, 5);  // column 7, row 2
    EXPECT_EQ(mh->arr(2, 7), 5);
    EXPECT_TRUE(plat::Log::contains("Start"));
    // A copy of the whole grid, so that a write landing in the wrong cell is noticed wherever it
    // falls.
    const IntMatrix before = mh->arr;
    // 9 is one past the last column, and the next call uses a row just below 0.
    mh->UpdateValuesInMatrix(9, 0, 1);
    mh->UpdateValuesInMatrix(0, -1, 1);
    EXPECT_EQ(mh->arr, before);
}

TEST_F(MatrixFiles, AfterGameOverTheEmptiedMatricesChangeNothing) {
    const std::string board = numberedBoard(), queue = "7 4 12";
    MatrixHandler* mh = startWith(&board, &queue);
    // A default matrix has no cells, so even index 0 lies outside it and each call below has to
    // leave without writing.
    mh->arr = IntMatrix();
    mh->arr2 = IntMatrix();
    mh->UpdateValuesInMatrix(1, 1, 5);
    mh->UpdateValuesInMatrix(std::vector<int>{0}, std::vector<int>{0});
    mh->BlockQueueMatrix(0);
    mh->BlockQueueMatrix(std::array<int, 3>{1, 2, 3});
    EXPECT_TRUE(mh->arr.empty());
    EXPECT_TRUE(mh->arr2.empty());
    // The queue file keeps its old text: with no queue in memory, neither form of BlockQueueMatrix
    // writes anything.
    EXPECT_EQ(slurp(file("block.txt")), queue);
}

}  // namespace
