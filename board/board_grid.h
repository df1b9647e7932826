#pragma once
// The board as plain data: a 9 x 9 grid of cell values and the fixed-size line lists a clear
// gathers. Nothing here knows about sprites, scenes or the store.
#include <array>
#include <cstddef>

// A 9 x 9 grid of cell values indexed (x, y) from the bottom-left: -1 empty, 1..9 the colour of a
// placed cell, any other value occupied. Shared by pointer: the snapshot keeps the same grid and
// may hand the game a grid of its own, so read it through Game::board every time.
struct BoardGrid {
    static constexpr int kSize = 9;
    static constexpr int kEmpty = -1;
    int cells[kSize][kSize] = {};

    int& operator()(int x, int y) { return cells[x][y]; }
    int operator()(int x, int y) const { return cells[x][y]; }
    void fill(int v) {
        for (auto& column : cells)
            for (int& c : column) c = v;
    }
};

// Row or column indices gathered for one clear. Fixed capacity, so a clear routine can take its
// lists by value without touching the heap.
struct LineList {
    std::array<int, BoardGrid::kSize> v{};
    int n = 0;

    void push_back(int i) {
        if (n < BoardGrid::kSize) v[static_cast<std::size_t>(n++)] = i;
    }
    int size() const { return n; }
    bool empty() const { return n == 0; }
    int operator[](int i) const { return v[static_cast<std::size_t>(i)]; }
    const int* begin() const { return v.data(); }
    const int* end() const { return v.data() + n; }
};
