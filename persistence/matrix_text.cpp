/*
 * Writes the board and queue matrices as plain decimal text and reads them back. The first line of
 * the board text is matrix row 8 and the ninth is row 0, so writer and reader both flip the rows.
 * The readers split the text, store each number as soon as parseDecimal accepts it and stop at the
 * first piece that fails, so cells already read keep their new values and the rest their old ones.
 */
#include "persistence/matrix_text.h"

#include <climits>
#include <vector>

namespace matrixtext {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Every piece between delimiters, empty ones included: "a  b" gives "a", "", "b".
std::vector<std::string_view> split(std::string_view text, char delimiter) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The result goes into a one-line reason, so bytes outside printable ASCII become '?' and at most
// 24 are shown.
std::string quoted(std::string_view piece) {
    constexpr std::size_t kShown = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < piece.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(piece[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (piece.size() > kShown) out += "...";
    return out + "\"";
}

}  // namespace

// Blanks around the number are trimmed, which also takes the \r off lines ending in \r\n. A blank
// piece or a lone sign is refused, and out is written only on success.
bool parseDecimal(std::string_view piece, int& out) {
    std::size_t i = 0, end = piece.size();
    while (i < end && isSpace(piece[i])) ++i;
    while (end > i && isSpace(piece[end - 1])) --end;
    bool negative = false;
    if (i < end && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    if (i == end) return false;
    // Accumulate as a negative number so INT_MIN fits.
    long long value = 0;
    for (; i < end; ++i) {
        const char c = piece[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 - (c - '0');
        // Checked after each digit, so a long run of digits stops here before value can overflow.
        if (value < static_cast<long long>(INT_MIN)) return false;
    }
    if (!negative) {
        // 2147483648 gets through the loop as INT_MIN but has no positive int, so it is refused
        // here.
        if (-value > static_cast<long long>(INT_MAX)) return false;
        value = -value;
    }
    out = static_cast<int>(value);
    return true;
}

// An emptied matrix has no columns and gives empty text.
std::string boardText(const IntMatrix& arr) {
    std::string out;
    out.reserve(static_cast<std::size_t>(9 * arr.cols()) * 4);
    for (int y = 8; y >= 0; --y) {
        for (int x = 0; x < arr.cols(); ++x) {
            out += std::to_string(arr.get(y, x));
            out += x == 8 ? '\n' : ' ';
        }
    }
    return out;
}

std::string queueText(const IntMatrix& arr2) {
    if (!arr2.contains(0, 2)) return {};
    return std::to_string(arr2(0, 0)) + " " + std::to_string(arr2(0, 1)) + " " + std::to_string(arr2(0, 2));
}

ReadStop readBoard(std::string_view text, IntMatrix& arr) {
    const std::vector<std::string_view> lines = split(text, '\n');
    // Row 0 is read first, from the ninth line, so a text with fewer than nine lines stops at once
    // and changes nothing.
    for (int r = 0; r < 9; ++r) {
        const auto lineIndex = static_cast<std::size_t>(8 - r);
        if (lineIndex >= lines.size())
            return {"line " + std::to_string(lineIndex + 1) + " is missing"};
        const std::vector<std::string_view> pieces = split(lines[lineIndex], ' ');
        for (int c = 0; c < 9; ++c) {
            const auto pieceIndex = static_cast<std::size_t>(c);
            if (pieceIndex >= pieces.size())
                return {"line " + std::to_string(lineIndex + 1) + " has only " + std::to_string(pieces.size()) + " values"};
            int v = 0;
            if (!parseDecimal(pieces[pieceIndex], v))
                return {"line " + std::to_string(lineIndex + 1) + " value " + std::to_string(c + 1) + " " +
                        quoted(pieces[pieceIndex]) + " is not a number"};
            arr.set(r, c, v);
        }
    }
    return {};
}

ReadStop readQueue(std::string_view text, IntMatrix& arr2, bool& notZero) {
    const std::vector<std::string_view> pieces = split(text, ' ');
    for (int slot = 0; slot < 3; ++slot) {
        const auto pieceIndex = static_cast<std::size_t>(slot);
        if (pieceIndex >= pieces.size()) return {"has only " + std::to_string(pieces.size()) + " values"};
        int v = 0;
        if (!parseDecimal(pieces[pieceIndex], v))
            return {"value " + std::to_string(slot + 1) + " " + quoted(pieces[pieceIndex]) + " is not a number"};
        arr2.set(0, slot, v);
        // The flag is only raised here: "0 0 0" leaves it as the caller passed it, and "5 0 x"
        // sets it before the stop.
        if (v != 0) notZero = true;
    }
    return {};
}

}  // namespace matrixtext
