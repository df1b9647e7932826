#pragma once
// Marks its object to survive scene loads.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"

class Dontdestroy : public plat::Component {
public:
    static void Describe(plat::TypeBuilder<Dontdestroy>&) {}

protected:
    void Start() override;
};
