// The board and queue text files, as any bytes: reading never fails hard, and whatever was read
// writes back as a file that reads to the same matrix.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persistence/matrix_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IntMatrix board(9, 9);
    matrixtext::readBoard(text, board);
    IntMatrix again(9, 9);
    if (matrixtext::readBoard(matrixtext::boardText(board), again).stopped() || again != board) __builtin_trap();

    IntMatrix queue(1, 3);
    bool notZero = false;
    matrixtext::readQueue(text, queue, notZero);
    IntMatrix queueAgain(1, 3);
    bool notZeroAgain = false;
    if (matrixtext::readQueue(matrixtext::queueText(queue), queueAgain, notZeroAgain).stopped() || queueAgain != queue)
        __builtin_trap();
    return 0;
}
