/*
 * Advances scale and rotation tweens and writes their values into the target's transform. The DO
 * calls append a tween, step moves its clock through delay, start, progress and end, and applyAt
 * and apply turn that clock into a value. Ending or killing only marks a tween; removeDead frees
 * the marked ones, so a reference from a DO call must not be used after that. secondsToNextChange
 * reads the same clocks to tell how long nothing will move.
 */
#include "platform/engine/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/object.h"

namespace plat {

// With vibrato 10, t = 0.05 gives sin(pi / 2) = 1 and an offset of 0.95 times the punch; later
// half-waves alternate in sign while 1 - t shrinks them.
Vec3 punchOffset(Vec3 punch, float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return {};
    const float kPi = 3.14159265358979f;
    float wave = std::sin(t * static_cast<float>(vibrato) * kPi);
    if (wave < 0) wave *= elasticity;
    return punch * (wave * (1 - t));
}

// From 350 to 10 the raw -340 becomes +20, so the result runs up to 370 and is not wrapped back.
// An exact half turn goes the positive way.
float shortestAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return from + delta * t;
}

Tween& TweenSystem::add(Object* target, Tween::Kind kind, float duration) {
    auto t = std::make_unique<Tween>();
    t->target_ = Ref<Object>(target);
    t->kind_ = kind;
    t->duration_ = duration;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenSystem::DOScale(Object* target, Vec3 to, float duration) {
    Tween& t = add(target, Tween::Kind::Scale, duration);
    t.to_ = to;
    return t;
}

Tween& TweenSystem::DORotate(Object* target, Vec3 eulerTo, float duration) {
    Tween& t = add(target, Tween::Kind::Rotation, duration);
    t.to_ = eulerTo;
    return t;
}

Tween& TweenSystem::DOPunchScale(Object* target, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween& t = add(target, Tween::Kind::PunchScale, duration);
    t.to_ = punch;
    t.vibrato_ = vibrato;
    t.elasticity_ = elasticity;
    t.ease_ = Ease::Linear;
    return t;
}

void TweenSystem::Kill(Object* target, bool complete) {
    for (auto& t : tweens_) {
        if (t->killed_ || t->target_.get() != target) continue;
        // A tween that has not begun has no start value yet and is dropped where it stands.
        // Completing here does not call onComplete_.
        if (complete && t->begun_) apply(*t, 1);
        t->killed_ = true;
    }
}

void TweenSystem::apply(Tween& t, float p) {
    Object* o = t.target_.get();
    if (!o) return;
    Transform& tr = o->transform;
    switch (t.kind_) {
        case Tween::Kind::Scale: tr.localScale = Vec3::Lerp(t.from_, t.to_, evaluate(t.ease_, p)); break;
        case Tween::Kind::Rotation: {
            float e = evaluate(t.ease_, p);
            tr.localEulerAngles = {shortestAngle(t.from_.x, t.to_.x, e), shortestAngle(t.from_.y, t.to_.y, e),
                                   shortestAngle(t.from_.z, t.to_.z, e)};
            break;
        }
        case Tween::Kind::PunchScale:
            tr.localScale = t.from_ + punchOffset(t.to_, evaluate(t.ease_, p), t.vibrato_, t.elasticity_);
            break;
    }
}

void TweenSystem::step(float dt) {
    // Tweens added by an onComplete_ callback land past n and first move on the next step.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        float d = dt;
        if (t.killed_) continue;
        if (!t.target_) {
            t.killed_ = true;
            continue;
        }
        if (t.delay_ > 0) {
            t.delay_ -= d;
            if (t.delay_ > 0) continue;
            // Time left over from the delay counts: delay 0.1 with dt 0.25 leaves 0.15 to play.
            d = -t.delay_;
            t.delay_ = 0;
        }
        // The start value is read only now, so the tween starts from wherever the transform stands
        // after the delay.
        if (!t.begun_) {
            Transform& tr = t.target_->transform;
            t.from_ = t.kind_ == Tween::Kind::Rotation ? tr.localEulerAngles : tr.localScale;
            t.begun_ = true;
        }
        t.elapsed_ += d;
        if (t.duration_ <= 0 || t.elapsed_ >= t.duration_) {
            apply(t, 1);
            if (t.loops_ < 0 || t.loops_ > 1) {
                // A count of 3 drops to 2, then 1, and the third pass ends the tween; a negative
                // count never drops.
                if (t.loops_ > 1) --t.loops_;
                // Restart loops begin again from the start value.
                t.elapsed_ = t.duration_ > 0 ? std::fmod(t.elapsed_, t.duration_) : 0;
                applyAt(t, t.elapsed_);
                continue;
            }
            t.killed_ = true;
            if (t.onComplete_) t.onComplete_();
            continue;
        }
        applyAt(t, t.elapsed_);
    }
    removeDead();
}

void TweenSystem::applyAt(Tween& t, float elapsed) {
    if (t.duration_ <= 0) return apply(t, 0);
    // With interval 0.1, elapsed 0.37 shows the value for 0.3; the end value does not depend on
    // this, as step applies 1 directly.
    if (t.interval_ > 0) elapsed = std::floor(elapsed / t.interval_) * t.interval_;
    apply(t, elapsed / t.duration_);
}

float TweenSystem::secondsToNextChange() const {
    float next = std::numeric_limits<float>::infinity();
    for (const auto& p : tweens_) {
        const Tween& t = *p;
        // A tween of something not shown moves nothing anyone sees; it catches up when woken.
        if (t.killed_ || !t.target_ || !t.target_->activeInHierarchy()) continue;
        if (t.delay_ > 0) {
            next = std::min(next, t.delay_);
            continue;
        }
        // Without an interval the target moves every frame, and a tween not yet begun needs a
        // frame to read its start value.
        if (t.interval_ <= 0 || !t.begun_) return 0;
        // The next step of its own clock, or the end of the tween if that comes first.
        const float step = (std::floor(t.elapsed_ / t.interval_) + 1) * t.interval_;
        next = std::min(next, std::max(0.0f, std::min(step, t.duration_) - t.elapsed_));
    }
    return next;
}

void TweenSystem::removeDead() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        if (!tweens_[i]->killed_ && tweens_[i]->target_) tweens_[w++] = std::move(tweens_[i]);
    tweens_.resize(w);
}

}  // namespace plat
