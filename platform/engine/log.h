#pragma once
// The engine log: three levels, free text, optional capture for tests.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Lines are kept in memory only while capturing (tests and the headless dump), at most
    // kMaxCaptured of them: past that the oldest half goes and is counted, so a run that logs
    // forever without ever collecting its lines stays within a fixed size.
    static constexpr std::size_t kMaxCaptured = 10000;
    static void setCapture(bool on);
    static const std::vector<LogLine>& captured();
    static std::size_t droppedCaptured();
    static void clearCaptured();
    static bool contains(std::string_view needle);
    // Whether lines also go to stderr (on by default; tests may silence it).
    static void setEcho(bool on);
};

const char* toString(LogLevel level);

}  // namespace plat
