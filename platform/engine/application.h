#pragma once
// What the game may ask of the application: frame rate, quitting, opening addresses.
#include <functional>
#include <string>
#include <utility>

namespace plat {

// The part of a backend the application forwards to. The frame loop's host implements it, so
// this floor needs nothing of the loop above it.
class ApplicationHost {
public:
    virtual ~ApplicationHost() = default;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual bool openUrl(const char* url) = 0;
    // Puts text on the system clipboard; false (and a log line) when the host has none.
    virtual bool setClipboardText(const std::string& text);
    // Makes the frame now running draw, even where the backend would skip it: a capture of it
    // follows at the end of the frame.
    virtual void requestRender() {}
    // The window's (or off-screen target's) size in pixels; false when there is none.
    virtual bool windowPixelSize(int& width, int& height);
    // Writes the frame last drawn as a 24-bit RGB PNG, atomically; false and a log line on failure.
    virtual bool captureFramePng(const std::string& path);
    virtual void allowScreenSaver(bool) {}
};

class Application {
public:
    static void attach(ApplicationHost* host) { host_ = host; }
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    // Opens an address in the browser or store; false (and a log line) when it cannot.
    static bool OpenURL(const std::string& url);
    static bool setClipboardText(const std::string& text);
    // The frame now running will be drawn (a capture at its end needs it).
    static void requestRender();
    static bool windowPixelSize(int& width, int& height);
    static bool captureFramePng(const std::string& path);
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // The screen may blank while nothing moves (home screen, pause); a game in play keeps it on.
    static void allowScreenSaver(bool allowed) {
        screenSaverAllowed_ = allowed;
        if (host_) host_->allowScreenSaver(allowed);
    }
    static bool screenSaverAllowed() { return screenSaverAllowed_; }
    // Whether the game is in the middle of something a save would cut in two (a piece landing,
    // a clear still to score). Before quitting, the loop runs on until it is not, for at most
    // a second. Unset: never busy.
    static inline std::function<bool()> busy;
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool on) { headless_ = on; }
    // The build's version, for the settings screen and the about text.
    static const std::string& version() { return version_; }
    static void setVersion(std::string v) { version_ = std::move(v); }

private:
    static inline ApplicationHost* host_ = nullptr;
    static inline bool quitRequested_ = false;
    static inline bool headless_ = false;
    static inline std::string version_;
    static inline bool screenSaverAllowed_ = true;
};

}  // namespace plat
