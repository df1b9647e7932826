/*
 * Returns the fixed date unchanged when one is set, otherwise formats the system clock's local
 * date.
 */
#include "platform/device/clock.h"

#include <cstdio>
#include <ctime>

namespace plat {

std::string Clock::todayText() {
    if (!fixed_.empty()) return fixed_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[48];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buf;
}

}  // namespace plat
