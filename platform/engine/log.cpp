/*
 * Writes log lines to stderr and, while capturing, to a bounded list in memory. Both switches and
 * the list live in one shared state, and turning capture off keeps the lines already collected.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace plat {
namespace {
struct LogState {
    bool capture = false;
    bool echo = true;
    std::vector<LogLine> lines;
    std::size_t dropped = 0;
};
// Built on first use, so logging works even during static initialisation of other files.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // The text need not end in a null character, so its length is passed as the precision.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
    if (!s.capture) return;
    if (s.lines.size() >= kMaxCaptured) {
        // At 10000 lines the oldest 5000 go, so the costly shift happens once per 5000 lines
        // rather than on each one.
        const std::size_t drop = kMaxCaptured / 2;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        s.dropped += drop;
    }
    s.lines.push_back({level, std::string(text)});
}

void Log::setCapture(bool on) { state().capture = on; }
const std::vector<LogLine>& Log::captured() { return state().lines; }
std::size_t Log::droppedCaptured() { return state().dropped; }
void Log::clearCaptured() {
    state().lines.clear();
    state().dropped = 0;
}
void Log::setEcho(bool on) { state().echo = on; }

bool Log::contains(std::string_view needle) {
    for (const LogLine& l : state().lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace plat
