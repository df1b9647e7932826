#include "game/play_area.h"

#include "game/game.h"

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/ui/touch_item.h"

namespace shell {

namespace {

plat::TouchItem* findIn(plat::Object* o) {
    if (o->isDestroyed()) return nullptr;
    if (auto* t = o->GetComponent<plat::TouchItem>()) return t;
    for (plat::Object* c : o->children())
        if (auto* t = findIn(c)) return t;
    return nullptr;
}

}  // namespace

plat::TouchItem* PlayAreaTouchItem(const plat::Ref<plat::TouchItem>& named) {
    if (plat::TouchItem* t = named.get()) return t;
    plat::World* world = plat::World::current();
    if (!world) return nullptr;
    for (plat::Object* root : world->roots()) {
        // Templates hold copies-to-be, never the live play area.
        if (root->name == "Templates") continue;
        if (auto* t = findIn(root)) return t;
    }
    return nullptr;
}

void SetPlayAreaTouch(const plat::Ref<plat::TouchItem>& named, bool on) {
    // A piece held when the board locks would hang under the finger with no release to come
    // through the switched-off item: it goes home and the selection ends.
    if (!on)
        if (Game* game = Game::instance_.get()) game->ReturnHeldPiece();
    if (plat::TouchItem* t = PlayAreaTouchItem(named))
        t->enabled = on;
    else
        plat::Log::Warning(on ? "play area: no touch item to switch on" : "play area: no touch item to switch off");
}

}  // namespace shell
