#pragma once
#include <cstdint>

namespace plat {

// Frame time as the backend reported it; the engine never reads a clock itself.
struct Time {
    static inline float deltaTime = 0;   // seconds, this frame
    static inline double time = 0;       // seconds since start, at the start of this frame
    static inline std::int64_t timeNs = 0;
    static inline std::int64_t frameCount = 0;
    static inline int targetFrameRate = 60;
};

}  // namespace plat
