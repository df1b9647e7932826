/*
 * A component driven by callbacks from the test, a fixed frame length and a clock reset, for tests
 * that count frames.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace enginetest {

constexpr std::int64_t kFrame = 10'000'000;  // 10 ms

// A component whose hooks and routines are supplied by the test.
struct Probe : plat::Component {
    // Optional: with no journal, Ping only counts.
    std::vector<std::string>* journal = nullptr;
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;
    int pings = 0;
    void Ping() { ++pings; if (journal) journal->push_back("Ping@" + std::to_string(plat::Time::frameCount)); }
    // Registers Ping under its name, which is how tests refer to it in Invoke("Ping").
    static void Describe(plat::TypeBuilder<Probe>& t) { t.field("pings", &Probe::pings).op("Ping", &Probe::Ping); }

protected:
    void Awake() override { if (onAwake) onAwake(*this); }
    void Start() override { if (onStart) onStart(*this); }
    void Update() override { if (onUpdate) onUpdate(*this); }
    void OnDestroy() override { if (onDestroy) onDestroy(*this); }
};

// Time is static and carries over from test to test; expected labels such as "step0@1" count
// frames from zero.
inline void resetTime() {
    plat::Time::frameCount = 0;
    plat::Time::timeNs = 0;
    plat::Time::time = 0;
    plat::Time::deltaTime = 0;
}

}  // namespace enginetest
