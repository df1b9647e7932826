#pragma once
// The saved game record and its file form: one JSON object on one line, no spaces, members in
// this order: {"listdata":[81 board values, x-major],"blockTypeData":[queue kinds]}.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pieces/block_type.h"

struct data {
    // Entry x * 9 + y holds board (x, y).
    std::vector<int> listdata;
    // The kind of each piece still waiting in the queue, in queue order.
    std::vector<BlockType> blockTypeData;

    // The exact bytes of the file.
    std::string toJson() const;
    // Reads a saved game. False, with the reason, when the text is not a JSON object whose
    // "listdata" is an array of 32-bit integers. A missing or unreadable "blockTypeData" reads
    // as an empty queue: the queue is never rebuilt from it, so it must not cost the board.
    static bool fromJson(std::string_view text, data& out, std::string& why);

    // The board values a saved game of ours holds: -1 empty, 1 to 9 a colour, 0 everywhere in a
    // reset one. Anything else was never written by the game: a cell that blocks placement but
    // has no colour to show.
    static bool isStoredCell(int v) { return v >= -1 && v <= 9; }

    // A saved game is a few hundred bytes; anything far larger is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
};
