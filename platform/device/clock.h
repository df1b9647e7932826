#pragma once
// The local date the game sees. Scripts and tests may fix it.
#include <string>

namespace plat {

class Clock {
public:
    // "yyyy-MM-dd" in local time, or the fixed date.
    static std::string todayText();
    static void setToday(std::string yyyyMmDd) { fixed_ = std::move(yyyyMmDd); }
    static void clearToday() { fixed_.clear(); }

private:
    static inline std::string fixed_;
};

}  // namespace plat
