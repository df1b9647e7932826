#pragma once
// The play area's touch item: the one world touch item of the scene, through which every drag on
// the board starts. The tutorial switches it off and on again. A screen may name it in the scene;
// otherwise the first touch item found in the scene is the play area.
#include "platform/engine/ref.h"

namespace plat {
class TouchItem;
}

namespace shell {

plat::TouchItem* PlayAreaTouchItem(const plat::Ref<plat::TouchItem>& named);
// Switches the play area's touches on or off; a scene without one only logs it.
void SetPlayAreaTouch(const plat::Ref<plat::TouchItem>& named, bool on);

}  // namespace shell
