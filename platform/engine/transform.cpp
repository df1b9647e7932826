/*
 * Converts between an object's local space and world space by recursion up the owner chain;
 * nothing is cached, so each query reads the ancestors' current local values. Points going out are
 * scaled, turned about z and moved, level by level; coming back undoes those steps from the root
 * down. The setters store only local values.
 */
#include "platform/engine/transform.h"

#include <cmath>

#include "platform/engine/object.h"

namespace plat {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

// With position (10, 0), scale 2 and angle 90, local (1, 0) becomes (2, 0), then (0, 2), then (10,
// 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition + rotateZ(scaleEach(local, localScale), localEulerAngles.z);
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* up = parent();
    Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
    Vec3 v = rotateZ(inParent - localPosition, -localEulerAngles.z);
    // A zero scale cannot be undone, so that axis returns 0 instead of dividing.
    return {localScale.x != 0 ? v.x / localScale.x : 0, localScale.y != 0 ? v.y / localScale.y : 0,
            localScale.z != 0 ? v.z / localScale.z : 0};
}

Vec3 Transform::position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* up = parent();
    localPosition = up ? up->InverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? scaleEach(up->lossyScale(), localScale) : localScale;
}

float Transform::worldAngleZ() const {
    const Transform* up = parent();
    return (up ? up->worldAngleZ() : 0) + localEulerAngles.z;
}

Vec3 Transform::eulerAngles() const {
    const Transform* up = parent();
    if (!up) return localEulerAngles;
    Vec3 pe = up->eulerAngles();
    return {pe.x + localEulerAngles.x, pe.y + localEulerAngles.y, pe.z + localEulerAngles.z};
}

void Transform::setEulerAngles(Vec3 world) {
    const Transform* up = parent();
    Vec3 pe = up ? up->eulerAngles() : Vec3{};
    // The difference is not wrapped: world 10 under a parent at 350 stores -340.
    localEulerAngles = world - pe;
}

}  // namespace plat
