#pragma once
// The board and queue matrices and their two text files in the data folder ("/board.txt" and
// "/block.txt"). Read once when the scene starts; the game takes the board matrix as the
// starting board of a new game. Every write replaces its file whole, so a crash leaves the old
// or the new content, never a mix.
#include <array>
#include <string>
#include <vector>

#include "persistence/int_matrix.h"
#include "platform/engine/component.h"
#include "platform/store/prefs.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class MatrixHandler : public plat::Component {
public:
    static void Describe(plat::TypeBuilder<MatrixHandler>& t);

    // 1 once both files have been created.
    static inline const plat::PrefInt FirstTime{"FirstTime", 0};

    // Board matrix, indexed (row y, column x) with y = 0 the bottom row: the transpose of the
    // game's board. 0 empty, anything else occupied. Emptied (no rows, no columns) at game over.
    IntMatrix arr{9, 9, 0};
    // Queue matrix, one row of three slots: a piece kind or 0 for an empty or used slot.
    IntMatrix arr2{1, 3, 0};
    // The queue file held a non-zero value at start-up.
    bool notZero = false;
    std::string blockQueueMatrixpath;
    std::string matrixpath;

    // Logs "Start"; arr(y, x) = value inside the 9 x 9 board, else nothing.
    void UpdateValuesInMatrix(int x, int y, int value);
    // Zeroes every matrix row in listA, then every matrix column in listB (a super-block clear).
    void UpdateValuesInMatrix(const std::vector<int>& listA, const std::vector<int>& listB);
    // Marks a queue slot as used and rewrites the queue file; nothing on a missing slot.
    void BlockQueueMatrix(int index);
    // Takes all three slots and rewrites the queue file.
    void BlockQueueMatrix(const std::array<int, 3>& typeArr);
    // Rebuilds the board file path, then rewrites the board file.
    void WriteDataInMatrix1();
    // Rewrites the board file at the path built at start-up.
    void WriteDataInMatrix2();
    // Writes the board file twice, through both of the above.
    void SaveFunction();
    // Empties the board file.
    void BoardDataSave();
    // Empties both files; the matrices keep their values.
    void ResetAllMatrixes();

    // The start-up read, also callable again (tests): builds the paths, creates missing files on
    // the first run, reads both files and fills the matrices as far as they parse.
    void LoadFiles();

protected:
    void Start() override;

private:
    void ensurePaths();
    void writeBoardFile(const std::string& path);
    void writeQueueFile();
};
