#pragma once
// The testers' keys: R deals three single cells, Space saves the game in progress and A restores
// the saved one. They let anyone replace the queue at will, so they act only in a game started
// with --test-keys.
struct TestKeys {
    static inline bool enabled = false;
};
