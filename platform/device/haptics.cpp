/*
 * Turns haptic requests into rumble and keeps a record of them. Play() and StopAll() pass through
 * rumble(), which picks the device that was set or else the SDL controller, and then add() stores
 * the request with the result. The state is shared and has no lock, so calls belong on one thread.
 */
#include "platform/device/haptics.h"

#include <SDL.h>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace plat {

namespace {

struct Record {
    std::vector<Haptics::Request> requests;
    std::size_t plays = 0;
};

// A local static is built on first use, so it is ready whatever the order of static
// initialisation.
Record& record() {
    static Record r;
    return r;
}

Haptics::RumbleFn& device() {
    static Haptics::RumbleFn fn = nullptr;
    return fn;
}

// Motor strengths and length of each pulse: short and firm, like a phone's impact haptics.
struct Pulse {
    float low, high;
    std::uint32_t ms;
};

Pulse pulseOf(HapticType type) {
    switch (type) {
        case HapticType::LightImpact: return {0.20f, 0.35f, 25};
        case HapticType::MediumImpact: return {0.45f, 0.65f, 40};
        case HapticType::HeavyImpact: return {0.80f, 1.00f, 60};
    }
    // Reached by a value outside the enum, which gets the medium pulse.
    return {0.45f, 0.65f, 40};
}

SDL_GameController* controller = nullptr;
bool controllersTried = false;

// The first attached game controller, opened on demand; null when there is none or in runs
// that have no window.
SDL_GameController* openController() {
    if (Application::isHeadless() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) {
        // An unplugged controller is closed before the search below looks for another.
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (controllersTried) return nullptr;
        // Set before the attempt, so a failed start is tried and logged once, not on every pulse.
        controllersTried = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("haptics: no controller support (") + SDL_GetError() + ")");
            return nullptr;
        }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Skips joysticks for which SDL has no controller mapping.
        if (!SDL_IsGameController(i)) continue;
        if ((controller = SDL_GameControllerOpen(i))) {
            const char* name = SDL_GameControllerName(controller);
            Log::Info(std::string("haptics: rumble on ") + (name ? name : "a controller"));
            return controller;
        }
    }
    return nullptr;
}

Uint16 motor(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 0xFFFF;
    return static_cast<Uint16>(v * 0xFFFF);
}

bool sdlRumble(float low, float high, std::uint32_t ms) {
    // Stopping needs no controller that is not open yet.
    const bool stop = ms == 0;
    SDL_GameController* c = stop ? (controller && SDL_GameControllerGetAttached(controller) ? controller : nullptr) : openController();
    return c && SDL_GameControllerRumble(c, motor(low), motor(high), ms) == 0;
}

bool rumble(float low, float high, std::uint32_t ms) {
    Haptics::RumbleFn fn = device();
    return fn ? fn(low, high, ms) : sdlRumble(low, high, ms);
}

void add(Haptics::Request r) {
    auto& rec = record().requests;
    constexpr std::size_t kKeep = 4096;
    // Dropping the oldest 2048 at once means the remaining entries are shifted once in 2048
    // requests, not on every one.
    if (rec.size() >= kKeep) rec.erase(rec.begin(), rec.begin() + kKeep / 2);
    rec.push_back(r);
}

}  // namespace

void Haptics::Play(HapticType type) {
    const Pulse p = pulseOf(type);
    Request r;
    r.kind = Request::Kind::Play;
    r.type = type;
    r.frame = Time::frameCount;
    r.rumbled = rumble(p.low, p.high, p.ms);
    add(r);
    // Counted apart from the list, whose older entries add() discards.
    ++record().plays;
}

void Haptics::StopAll() {
    Request r;
    r.kind = Request::Kind::StopAll;
    r.frame = Time::frameCount;
    r.rumbled = rumble(0, 0, 0);
    add(r);
}

// This is the live list: a later request may move its elements, so references to them should not
// be held across calls.
const std::vector<Haptics::Request>& Haptics::requests() { return record().requests; }

std::size_t Haptics::playCount() { return record().plays; }

void Haptics::clearRequests() {
    record().requests.clear();
    record().plays = 0;
}

void Haptics::setRumbleDevice(RumbleFn fn) { device() = fn; }

}  // namespace plat
