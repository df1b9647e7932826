#pragma once
// The two plain-text files behind MatrixHandler: the board file (nine lines, top row first, nine
// values each) and the queue file (three values on one line). Writers give the exact bytes of a
// file; readers fill a matrix entry by entry and stop at the first thing they cannot read, so
// whatever came before it stays.
#include <cstddef>
#include <string>
#include <string_view>

#include "persistence/int_matrix.h"

namespace matrixtext {

// A file larger than this is not a board or queue file of ours; it is left unread.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024;

// A decimal int: optional surrounding whitespace (a trailing CR from a CRLF file reads fine), an
// optional sign, at least one digit, and within 32 bits.
bool parseDecimal(std::string_view piece, int& out);

// Row 8 of arr on the first line down to row 0 on the ninth; within a line the values of the
// matrix's columns separated by spaces, a line feed after column 8. A matrix with no columns
// writes nothing.
std::string boardText(const IntMatrix& arr);
// "a b c": slots 0, 1 and 2 of row 0, no line feed. Empty for a matrix without three slots.
std::string queueText(const IntMatrix& arr2);

// Why a read stopped, for the log; empty when everything was read.
struct ReadStop {
    std::string what;
    bool stopped() const { return !what.empty(); }
};

// Matrix row r from line 8 - r, the first nine pieces of the line. Entries read before a
// missing line, a missing piece or a malformed number are kept.
ReadStop readBoard(std::string_view text, IntMatrix& arr);
// The first three pieces into slots 0, 1, 2 of row 0; notZero becomes true for each value read
// that is not 0.
ReadStop readQueue(std::string_view text, IntMatrix& arr2, bool& notZero);

}  // namespace matrixtext
