#pragma once
#include <cstddef>

// Counts heap allocations made by this thread while a counter is alive.
namespace testing_support {
struct AllocCounter {
    AllocCounter();
    ~AllocCounter();
    std::size_t count() const;
};
}  // namespace testing_support
