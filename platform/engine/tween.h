#pragma once
// Tweens of an object's scale or rotation. Time bookkeeping (step) is apart from applying a value
// at a point t in [0, 1]; a tween is bound to its target and dies with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/easing.h"
#include "platform/engine/ref.h"
#include "platform/engine/vec.h"

namespace plat {

class Object;

// Offset of a punch at t: oscillations that die away and end on zero. Elasticity scales the
// backward swings (0: never past the start, 1: as far back as forward).
Vec3 punchOffset(Vec3 punch, float t, int vibrato, float elasticity);
// Angle reached at t going from a to b the short way round (degrees).
float shortestAngle(float from, float to, float t);

class Tween {
public:
    enum class Kind : std::uint8_t { Scale, Rotation, PunchScale };

    Tween& SetEase(Ease e) { return ease_ = e, *this; }
    // -1 loops forever; each loop restarts from the start value.
    Tween& SetLoops(int loops) { return loops_ = loops, *this; }
    Tween& SetDelay(float seconds) { return delay_ = seconds, *this; }
    Tween& OnComplete(std::function<void()> f) { return onComplete_ = std::move(f), *this; }
    // Moves its target only every so many seconds of its own time, in steps: for a slow motion
    // whose every frame would look almost the same, so the window can sleep between the steps.
    Tween& SetInterval(float seconds) { return interval_ = seconds, *this; }
    void Kill() { killed_ = true; }
    bool active() const { return !killed_; }

private:
    friend class TweenSystem;
    Ref<Object> target_;
    Kind kind_ = Kind::Scale;
    Vec3 from_, to_;
    float duration_ = 0, elapsed_ = 0, delay_ = 0, interval_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    int vibrato_ = 10;
    float elasticity_ = 1;
    bool begun_ = false;
    bool killed_ = false;
    std::function<void()> onComplete_;
};

class TweenSystem {
public:
    Tween& DOScale(Object* target, Vec3 to, float duration);
    // Turns to the given Euler angles the shortest way.
    Tween& DORotate(Object* target, Vec3 eulerTo, float duration);
    Tween& DOPunchScale(Object* target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Kills every tween of the target (optionally completing it first).
    void Kill(Object* target, bool complete = false);

    void step(float dt);
    void clear() { tweens_.clear(); }
    // Drops tweens whose target is gone or that were killed.
    void removeDead();
    std::size_t count() const { return tweens_.size(); }
    // Seconds until some tween next moves its target: 0 when one moves every frame, infinity
    // when none is running.
    float secondsToNextChange() const;

private:
    Tween& add(Object* target, Tween::Kind kind, float duration);
    void apply(Tween& t, float p);
    void applyAt(Tween& t, float elapsed);
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace plat
