#pragma once
// A stand-alone spawner of one freely draggable super-block piece at a given spot, drawn with the
// Classic super-block cell. The game's own super-block slot does not use it.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

class SuperBlock : public plat::Component {
public:
    static constexpr const char* kSprite = "Classic/superblock";

    plat::Ref<plat::Object> superBlockPos;     // the spawn point
    plat::Ref<plat::Object> superBlockPrefab;  // a piece template; its Block names a cell template

    static void Describe(plat::TypeBuilder<SuperBlock>& t) {
        t.field("superBlockPos", &SuperBlock::superBlockPos).field("superBlockPrefab", &SuperBlock::superBlockPrefab);
    }

protected:
    void Start() override;
};
