#pragma once
// The fourteen shape kinds a piece can have. Saved games store these values and the queue draws
// them at random from 1 to 14, so the numbers must never change.
enum class BlockType : int {
    I1 = 1,
    I2 = 2,
    I3 = 3,
    I4 = 4,
    I5 = 5,
    O = 6,
    L = 7,
    Z = 8,
    C = 9,
    A = 10,
    T = 11,
    N = 12,
    P = 13,
    NT = 14,
};
