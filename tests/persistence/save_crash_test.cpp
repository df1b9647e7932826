// A process killed at any moment while it saves leaves every file it was writing either as it
// was or as it was about to be: never empty, never half written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <random>
#include <string>

#include "tests/persistence/persistence_fixture.h"

namespace {

using persistencetest::PersistenceFixture;
using persistencetest::slurp;

struct Contents {
    std::string snapshot, board, queue;
};

struct SaveCrash : PersistenceFixture {
    void SetUp() override {
        PersistenceFixture::SetUp();
        save = addSavedata();
        mh = addMatrixHandler();
        world.runFrame(enginetest::kFrame);
        gridA->fill(BoardGrid::kEmpty);
        gridB->fill(BoardGrid::kEmpty);
        for (int x = 0; x < 9; ++x) (*gridB)(x, x) = 1 + x;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) boardB(r, c) = (r * 9 + c) % 10;
        // Each state's files, as the code writes them; state A is what is on disk at the start.
        writeState(1);
        states[1] = onDisk();
        writeState(0);
        states[0] = onDisk();
        ASSERT_NE(states[0].snapshot, states[1].snapshot);
        ASSERT_NE(states[0].board, states[1].board);
        ASSERT_NE(states[0].queue, states[1].queue);
    }

    void writeState(int which) {
        save->dataArray = which ? gridB : gridA;
        save->storelist();
        mh->arr = which ? boardB : boardA;
        mh->SaveFunction();
        mh->BlockQueueMatrix(which ? std::array<int, 3>{12, 0, 7} : std::array<int, 3>{0, 0, 0});
    }
    Contents onDisk() { return {slurp(file("board1111.txt")), slurp(file("board.txt")), slurp(file("block.txt"))}; }

    savedata* save = nullptr;
    MatrixHandler* mh = nullptr;
    std::shared_ptr<BoardGrid> gridA = std::make_shared<BoardGrid>(), gridB = std::make_shared<BoardGrid>();
    IntMatrix boardA{9, 9, 0}, boardB{9, 9, 0};
    std::array<Contents, 2> states;
};

TEST_F(SaveCrash, KilledWhileSavingLeavesTheOldOrTheNewFile) {
    plat::Log::setCapture(false);  // the child's log lines die with it
    std::mt19937 rng(20240611);
    // One round of writing takes a few milliseconds when every write reaches the disk.
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int seen[3][2] = {};
    constexpr int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int k = 1; k < 1000000; ++k) writeState(k % 2);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

        const Contents c = onDisk();
        const std::string* now[3] = {&c.snapshot, &c.board, &c.queue};
        for (int f = 0; f < 3; ++f) {
            const std::string& a = f == 0 ? states[0].snapshot : f == 1 ? states[0].board : states[0].queue;
            const std::string& b = f == 0 ? states[1].snapshot : f == 1 ? states[1].board : states[1].queue;
            const std::string& n = *now[f];
            ASSERT_TRUE(n == a || n == b) << "run " << run << ", file " << f << " holds \"" << n << "\"";
            ++seen[f][n == b ? 1 : 0];
        }
    }
    // The kills must have landed all through the writing, or the test shows nothing.
    for (int f = 0; f < 3; ++f) {
        EXPECT_GT(seen[f][0], 0) << "file " << f;
        EXPECT_GT(seen[f][1], 0) << "file " << f;
    }
    // What the last killed writer left is still read as a whole game.
    data d;
    std::string why;
    EXPECT_TRUE(data::fromJson(slurp(file("board1111.txt")), d, why)) << why;
    EXPECT_EQ(d.listdata.size(), 81u);
}

}  // namespace
