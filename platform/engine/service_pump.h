#pragma once
// Platform services (adverts, toasts, remote configuration) answer on the main thread at one
// fixed point of every frame: right after the frame's input events, before any Start or Update.
// So a handler always sees the same world state, and an answer never arrives inside the call
// that caused it.
namespace plat {

class ServicePump {
public:
    using Fn = void (*)();
    // Adding the same function twice keeps one entry.
    static void add(Fn fn);
    static void runAll();
};

}  // namespace plat
