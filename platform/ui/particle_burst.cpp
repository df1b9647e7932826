/*
 * Runs a burst over a pool of reusable particle slots. Play fills the first count slots with fresh
 * random values, step ages and moves the live ones and retires those past their life, and the
 * current functions work out the drawn size and colour from a particle's age without changing it.
 * alive_ repeats how many slots are live, so Play, Stop and step each have to keep it in line with
 * the flags.
 */
#include "platform/ui/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace plat {

namespace {
constexpr float kTwoPi = 6.28318530717958f;

float drawBetween(Vec2 range) {
    // The ends may come in either order. Equal ends take no draw, so giving a range some width
    // shifts the draws after it in a seeded run.
    float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    return lo == hi ? lo : Random::Range(lo, hi);
}
}  // namespace

void ParticleBurst::reservePool() {
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, count));
    if (pool_.size() < wanted) pool_.resize(wanted);
}

void ParticleBurst::Awake() {
    reservePool();
    if (playOnAwake) Play();
}

void ParticleBurst::Update() { step(Time::deltaTime); }

void ParticleBurst::Play() {
    // Only a count raised after waking can grow the pool; frames never do.
    reservePool();
    const int n = std::max(0, count);
    const int palette = static_cast<int>(colors.size());
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        Particle& p = pool_[i];
        p = Particle{};
        // Slots past count were just reset, so particles of an earlier, larger burst end here.
        if (static_cast<int>(i) >= n) continue;
        float dir = Random::Range(0.0f, kTwoPi);
        float v = drawBetween(speed);
        p.vel = {std::cos(dir) * v, std::sin(dir) * v};
        p.pos = origin;
        if (radius > 0) {
            float at = Random::Range(0.0f, kTwoPi);
            // Square root keeps the start points even over the disc rather than bunched inward.
            float r = radius * std::sqrt(Random::Range(0.0f, 1.0f));
            p.pos = origin + Vec2{std::cos(at) * r, std::sin(at) * r};
        }
        p.life = std::max(0.001f, drawBetween(lifetime));
        p.size = std::max(0.0f, drawBetween(size));
        p.angle = Random::Range(0.0f, 360.0f);
        p.spin = spin > 0 ? Random::Range(-spin, spin) : 0;
        p.color = palette > 0 ? colors[static_cast<std::size_t>(Random::Range(0, palette))] : Color::white();
        p.alive = true;
    }
    alive_ = std::min(n, static_cast<int>(pool_.size()));
}

void ParticleBurst::Stop() {
    for (Particle& p : pool_) p.alive = false;
    alive_ = 0;
}

void ParticleBurst::step(float dt) {
    if (alive_ == 0 || dt <= 0) return;
    // With drag 1.5 and a 0.02 s step, 0.97 of the speed stays; a step longer than 1 / drag clamps
    // to 0 instead of turning the particle round.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    int alive = 0;
    for (Particle& p : pool_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        p.vel.y -= gravity * dt;
        p.vel = p.vel * keep;
        p.pos = p.pos + p.vel * dt;
        p.angle += p.spin * dt;
        ++alive;
    }
    alive_ = alive;
}

float ParticleBurst::currentSize(const Particle& p) const {
    float t = p.life > 0 ? std::min(1.0f, p.age / p.life) : 1.0f;
    return p.size * (1.0f + (endScale - 1.0f) * t);
}

Color ParticleBurst::currentColor(const Particle& p) const {
    float t = p.life > 0 ? std::min(1.0f, p.age / p.life) : 1.0f;
    // Full strength for most of the flight, then a quick fade.
    float fade = 1.0f - t * t * t;
    // Halfway through a life the fade is still 0.875.
    return {p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a * fade};
}

}  // namespace plat
