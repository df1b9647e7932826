#pragma once
// Analytics on a desktop: each event becomes one JSON line {"time": ..., "name": ...} appended to
// a file in the data folder. Nothing is sent anywhere.
//
// A crash never leaves a torn line: each line goes out in one write() on a file opened with
// O_APPEND, and a last line without its newline (only a power cut can leave one) is cut off the
// next time the file is opened. Lines are not fsynced one by one: the kernel keeps them through
// any crash of the game itself, and a flush to disk on the main thread would cost a frame
// milliseconds for data nobody loses sleep over. When the file passes its cap it becomes the
// one older file and a new one begins.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

class Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kOlderFileName = "analytics.1.jsonl";
    static constexpr std::size_t kDefaultCapBytes = 256 * 1024;

    // Events are dropped until collection is switched on.
    static void setCollectionEnabled(bool on);
    static bool collectionEnabled();
    // Fire-and-forget: a failure is logged once and never reported to the caller.
    static void logEvent(std::string_view name);

    // The file lives in this folder (the data folder unless a test chose one).
    static void setFolder(std::string folder);
    static void setCapBytes(std::size_t cap);
    // Closes the file and forgets the settings (tests).
    static void reset();
    static std::string filePath();
};

}  // namespace plat
