#pragma once
// Spins its object about the vertical axis, 100 degrees a second.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/vec.h"

class Rotate : public plat::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;
    plat::Vec3 angle;

    static void Describe(plat::TypeBuilder<Rotate>& t) { t.field("angle", &Rotate::angle); }

protected:
    void Start() override;
    void Update() override;
};
