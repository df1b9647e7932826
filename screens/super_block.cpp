/*
 * Builds one piece when the component starts: the piece template is instantiated at the spawn
 * point, a picture cell taken from that piece's own Block is parented to it, and a mover component
 * is attached by name. A missing spawn point or template stops everything with a warning, while a
 * missing cell template or mover costs only that part.
 */
#include "screens/super_block.h"

#include "pieces/block.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"

void SuperBlock::Start() {
    if (!superBlockPos || !superBlockPrefab) {
        plat::Log::Warning("SuperBlock: no spawn point or piece template on " + gameObject()->path());
        return;
    }
    plat::World& world = *gameObject()->world();
    const plat::Vec3 at = superBlockPos->transform.position();
    // The position comes from the spawn point, but the rotation from this component's own object.
    const plat::Vec3 turn = transform().eulerAngles();

    plat::Object* piece = world.Instantiate(superBlockPrefab.get());
    piece->transform.setPosition(at);
    piece->transform.setEulerAngles(turn);

    const Block* block = piece->GetComponent<Block>();
    if (block && block->spriteModel) {
        plat::Object* cell = world.Instantiate(block->spriteModel.get());
        cell->transform.setPosition(at);
        cell->transform.setEulerAngles(turn);
        if (auto* sr = cell->GetComponent<plat::SpriteRenderer>()) sr->SetSprite(kSprite);
        cell->SetParent(piece);
    } else {
        plat::Log::Warning("SuperBlock: the piece template names no cell template");
    }
    // The free-drag mover is a component of its own; a build without it leaves the piece still.
    if (!piece->AddComponentByName("ObjectMovement")) plat::Log::Warning("SuperBlock: no ObjectMovement component to move the piece");
}
