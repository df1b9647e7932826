#include "platform/engine/log.h"

#include <cstdio>

namespace plat {
namespace {
struct LogState {
    bool capture = false;
    bool echo = true;
    std::vector<LogLine> lines;
};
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
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
    if (s.capture) s.lines.push_back({level, std::string(text)});
}

void Log::setCapture(bool on) { state().capture = on; }
const std::vector<LogLine>& Log::captured() { return state().lines; }
void Log::clearCaptured() { state().lines.clear(); }
void Log::setEcho(bool on) { state().echo = on; }

bool Log::contains(std::string_view needle) {
    for (const LogLine& l : state().lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace plat
