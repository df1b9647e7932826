#include "persistence/matrix_handler.h"

#include "persistence/matrix_text.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_folders.h"

namespace {

const char* const kBoardFile = "/board.txt";
const char* const kQueueFile = "/block.txt";

// A file that is not there yet is created empty; one that exists is never touched.
bool createIfMissing(const std::string& path) {
    if (plat::fileExists(path)) return true;
    return plat::writeFileAtomic(path, {});
}

}  // namespace

void MatrixHandler::Describe(plat::TypeBuilder<MatrixHandler>& t) {
    t.op("WriteDataInMatrix1", &MatrixHandler::WriteDataInMatrix1)
        .op("WriteDataInMatrix2", &MatrixHandler::WriteDataInMatrix2)
        .op("SaveFunction", &MatrixHandler::SaveFunction)
        .op("BoardDataSave", &MatrixHandler::BoardDataSave)
        .op("ResetAllMatrixes", &MatrixHandler::ResetAllMatrixes);
}

void MatrixHandler::Start() { LoadFiles(); }

void MatrixHandler::LoadFiles() {
    const std::string folder = plat::dataFolder();
    blockQueueMatrixpath = folder + kQueueFile;
    matrixpath = folder + kBoardFile;

    if (FirstTime == 0) {
        if (!createIfMissing(matrixpath) || !createIfMissing(blockQueueMatrixpath)) return;
        FirstTime = 1;
    }

    // Both files are read before either is parsed: a missing queue file leaves the board
    // matrix untouched too.
    std::string boardBytes, queueBytes;
    if (!plat::readFile(matrixpath, boardBytes, matrixtext::kMaxFileBytes)) return;
    if (!plat::readFile(blockQueueMatrixpath, queueBytes, matrixtext::kMaxFileBytes)) return;

    // An empty file is the normal state until something writes one; only content that does not
    // read is worth a line in the log.
    const matrixtext::ReadStop board = matrixtext::readBoard(boardBytes, arr);
    if (board.stopped()) {
        if (!boardBytes.empty()) plat::Log::Warning("board.txt: " + board.what + "; the rest is left as it was");
        return;
    }
    const matrixtext::ReadStop queue = matrixtext::readQueue(queueBytes, arr2, notZero);
    if (queue.stopped() && !queueBytes.empty())
        plat::Log::Warning("block.txt: " + queue.what + "; the rest is left as it was");
}

void MatrixHandler::UpdateValuesInMatrix(int x, int y, int value) {
    plat::Log::Info("Start");
    if (x >= 0 && x <= 8 && y >= 0 && y <= 8) arr.set(y, x, value);
}

void MatrixHandler::UpdateValuesInMatrix(const std::vector<int>& listA, const std::vector<int>& listB) {
    for (const int a : listA)
        for (int c = 0; c < arr.cols(); ++c) arr.set(a, c, 0);
    for (const int b : listB)
        for (int r = 0; r < arr.rows(); ++r) arr.set(r, b, 0);
}

void MatrixHandler::BlockQueueMatrix(int index) {
    if (!arr2.set(0, index, 0)) return;
    writeQueueFile();
}

void MatrixHandler::BlockQueueMatrix(const std::array<int, 3>& typeArr) {
    if (!arr2.contains(0, 2)) return;
    for (int slot = 0; slot < 3; ++slot) arr2(0, slot) = typeArr[static_cast<std::size_t>(slot)];
    writeQueueFile();
}

void MatrixHandler::WriteDataInMatrix1() {
    matrixpath = plat::dataFolder() + kBoardFile;
    writeBoardFile(matrixpath);
}

void MatrixHandler::WriteDataInMatrix2() {
    ensurePaths();
    writeBoardFile(matrixpath);
}

void MatrixHandler::SaveFunction() {
    WriteDataInMatrix1();
    WriteDataInMatrix2();
}

void MatrixHandler::BoardDataSave() {
    ensurePaths();
    plat::writeFileAtomic(matrixpath, {});
}

void MatrixHandler::ResetAllMatrixes() {
    ensurePaths();
    plat::writeFileAtomic(matrixpath, {});
    plat::writeFileAtomic(blockQueueMatrixpath, {});
}

// A write before start-up (a control pressed in the very first frame) still lands in the data
// folder rather than at a path of its own.
void MatrixHandler::ensurePaths() {
    if (matrixpath.empty()) matrixpath = plat::dataFolder() + kBoardFile;
    if (blockQueueMatrixpath.empty()) blockQueueMatrixpath = plat::dataFolder() + kQueueFile;
}

void MatrixHandler::writeBoardFile(const std::string& path) {
    plat::writeFileAtomic(path, matrixtext::boardText(arr));
}

void MatrixHandler::writeQueueFile() {
    ensurePaths();
    plat::writeFileAtomic(blockQueueMatrixpath, matrixtext::queueText(arr2));
}
