/*
 * Tests a world point against a box centred on the object, edges included and z ignored.
 */
#include "platform/ui/touch_item.h"

#include <cmath>

#include "platform/engine/object.h"

namespace plat {

bool TouchItem::contains(Vec3 p) const {
    const Object* o = gameObject();
    Vec3 c = o->transform.position();
    Vec3 s = o->transform.lossyScale();
    // A mirrored object has a negative scale; without fabs its half extents would be negative and
    // no point would fit.
    float hw = std::fabs(size.x * s.x) * 0.5f, hh = std::fabs(size.y * s.y) * 0.5f;
    return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

}  // namespace plat
