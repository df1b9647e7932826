#pragma once
// Haptic pulses. A phone would buzz; on a desktop a game controller rumbles when one is plugged
// in, and otherwise nothing happens. Every request is recorded, so tests and scripted runs can
// check what the game asked for whatever hardware there is.
//
// The rumble goes to the first SDL game controller, opened on the first request. SDL's controller
// subsystem is started then, and only in a windowed run (SDL video already up, not headless), so
// headless runs and unit tests never start SDL for it. A test may put its own rumble device in
// place with setRumbleDevice.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

enum class HapticType : int { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2 };

class Haptics {
public:
    struct Request {
        enum class Kind : int { Play, StopAll };
        Kind kind = Kind::Play;
        HapticType type = HapticType::MediumImpact;  // for Play
        std::int64_t frame = 0;                      // Time::frameCount when asked
        bool rumbled = false;                        // a controller took it
    };

    // A rumble device: motor strengths 0..1 for the given milliseconds (0, 0, 0 stops). Returns
    // whether a controller took it.
    using RumbleFn = bool (*)(float low, float high, std::uint32_t ms);

    static void Play(HapticType type);
    // Stops whatever is still buzzing or rumbling.
    static void StopAll();

    // The most recent requests, oldest first (a long run keeps only the last few thousand).
    static const std::vector<Request>& requests();
    static std::size_t playCount();  // every Play since the start or the last clear
    static void clearRequests();

    // Null puts back the SDL controller rumble.
    static void setRumbleDevice(RumbleFn device);
};

}  // namespace plat
