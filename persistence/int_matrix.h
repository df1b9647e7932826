#pragma once
// A rectangular grid of ints addressed (row, column), stored row by row. It can be emptied to
// no rows and no columns, which the game does to the board and queue matrices when a game ends;
// reads outside the grid then yield 0 and writes outside it are ignored.
#include <vector>

class IntMatrix {
public:
    IntMatrix() = default;
    IntMatrix(int rows, int cols, int fill = 0)
        : rows_(rows > 0 && cols > 0 ? rows : 0), cols_(rows > 0 && cols > 0 ? cols : 0),
          cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), fill) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool empty() const { return cells_.empty(); }
    bool contains(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }

    // 0 outside the grid.
    int get(int row, int col) const { return contains(row, col) ? cells_[index(row, col)] : 0; }
    // False (and nothing changed) outside the grid.
    bool set(int row, int col, int value) {
        if (!contains(row, col)) return false;
        cells_[index(row, col)] = value;
        return true;
    }
    // Unchecked access for loops that stay inside rows() x cols().
    int& operator()(int row, int col) { return cells_[index(row, col)]; }
    int operator()(int row, int col) const { return cells_[index(row, col)]; }

    bool operator==(const IntMatrix& o) const { return rows_ == o.rows_ && cols_ == o.cols_ && cells_ == o.cells_; }
    bool operator!=(const IntMatrix& o) const { return !(*this == o); }

private:
    std::size_t index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
    }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<int> cells_;
};
