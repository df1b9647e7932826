#pragma once
// Pins a UI rectangle to a point of the world, so a label or button stays beside a world object
// (the super-block slot, the board's corner) whatever the window's shape. The rectangle's parent
// must span the whole screen; its anchored position is then an offset in canvas units.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/vec.h"

class WorldAnchor : public plat::Component {
public:
    plat::Vec3 worldPoint;

    static void Describe(plat::TypeBuilder<WorldAnchor>& t) { t.field("worldPoint", &WorldAnchor::worldPoint); }

protected:
    void Start() override { Place(); }
    void Update() override { Place(); }

private:
    void Place();
};
