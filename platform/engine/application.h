#pragma once
// What the game may ask of the application: frame rate, quitting, opening addresses, folders.
#include <string>

namespace plat {

class Host;

class Application {
public:
    static void attach(Host* host) { host_ = host; }
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    // Opens an address in the browser or store; false (and a log line) when it cannot.
    static bool OpenURL(const std::string& url);
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    static bool isHeadless() { return headless_; }
    static void setHeadless(bool on) { headless_ = on; }

private:
    static inline Host* host_ = nullptr;
    static inline bool quitRequested_ = false;
    static inline bool headless_ = false;
};

}  // namespace plat
