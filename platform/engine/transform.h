#pragma once
#include "platform/engine/vec.h"

namespace plat {

class Object;

// Local position, scale and Euler angles (degrees); world values follow the parent chain.
// Drawing is 2D, so only the z angle turns anything.
class Transform {
public:
    explicit Transform(Object* owner) : owner_(owner) {}

    Vec3 localPosition;
    Vec3 localScale = Vec3::one();
    Vec3 localEulerAngles;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldAngleZ() const;
    void setEulerAngles(Vec3 world);
    Vec3 eulerAngles() const;

    // World point of a local point and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Object* owner() const { return owner_; }
    Transform* parent() const;

private:
    Object* owner_;
};

}  // namespace plat
