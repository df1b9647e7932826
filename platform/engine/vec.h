/*
 * Plain float vectors and an axis-aligned box, passed by value. Comparisons are exact, with no
 * tolerance, and both interpolation helpers clamp t, so a value outside 0 to 1 gives an end point
 * instead of overshooting.
 */
#pragma once
#include <cmath>

namespace plat {

struct Vec2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
};

// Multiplies axis by axis, as nested scales combine: (2, 3, 1) with (2, 2, 1) gives (4, 6, 1).
inline constexpr Vec3 scaleEach(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Axis-aligned box given by centre and half-extents.
struct Bounds {
    Vec3 center, extents;
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // lo must not exceed hi on any axis, or the extents turn negative and Contains is never true.
    // From 2 and 6 come centre 4 and half-extent 2.
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    // Points on the faces count as inside.
    bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

}  // namespace plat
