#pragma once
// The shape of a piece: a small grid of filled and empty cells, indexed at(x, y) with x the
// column from the left and y the row from the bottom. Masks are built at compile time and never
// change, so every caller can share one instance through a pointer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CellMask {
  public:
    // A piece never outgrows the 9 x 9 board, so neither may a mask.
    static constexpr int kMaxSide = 9;

    // Columns from the left, each listed from the bottom row upward: the order the values have in
    // memory. A value other than 0 marks a filled cell; a short column is padded with empty cells.
    static constexpr CellMask FromColumns(std::initializer_list<std::initializer_list<int>> columns) {
        int h = 0;
        for (const auto& column : columns) h = std::max(h, static_cast<int>(column.size()));
        CellMask m(static_cast<int>(columns.size()), h);
        int x = 0;
        for (const auto& column : columns) {
            int y = 0;
            for (int v : column) m.cells_[m.index(x, y++)] = v != 0 ? 1 : 0;
            ++x;
        }
        return m;
    }

    // Rows as drawn, the top row first, each read from left to right; '1' marks a filled cell,
    // any other character an empty one. A short row is padded with empty cells.
    static constexpr CellMask FromRowsTopFirst(std::initializer_list<std::string_view> rows) {
        int w = 0;
        for (std::string_view row : rows) w = std::max(w, static_cast<int>(row.size()));
        const int h = static_cast<int>(rows.size());
        CellMask m(w, h);
        int y = h - 1;
        for (std::string_view row : rows) {
            for (std::size_t x = 0; x < row.size(); ++x)
                m.cells_[m.index(static_cast<int>(x), y)] = row[x] == '1' ? 1 : 0;
            --y;
        }
        return m;
    }

    constexpr int width() const { return width_; }
    constexpr int height() const { return height_; }

    // 1 for a filled cell, 0 for an empty one; a cell outside the mask counts as empty.
    constexpr int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return cells_[index(x, y)];
    }

    constexpr int cellCount() const {
        int n = 0;
        for (int i = 0; i < width_ * height_; ++i) n += cells_[static_cast<std::size_t>(i)];
        return n;
    }

    // The rows as drawn, top row first, e.g. {"010", "111"}; what the debug dump prints.
    std::vector<std::string> rowsTopFirst() const {
        std::vector<std::string> rows;
        rows.reserve(static_cast<std::size_t>(height_));
        for (int y = height_ - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < width_; ++x) row += at(x, y) != 0 ? '1' : '0';
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Same size and same cells; unused storage is always zero, so comparing it is harmless.
    constexpr bool operator==(const CellMask& other) const = default;

  private:
    constexpr CellMask(int w, int h) : width_(w), height_(h) {
        // Reached only from mask tables written in code; in a constant expression it stops the build.
        if (w > kMaxSide || h > kMaxSide) throw std::length_error("cell mask larger than 9 x 9");
    }
    constexpr std::size_t index(int x, int y) const { return static_cast<std::size_t>(x * height_ + y); }

    int width_ = 0;
    int height_ = 0;
    std::array<std::uint8_t, kMaxSide * kMaxSide> cells_{};
};
