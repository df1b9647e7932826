#pragma once
// The settings screen's version line, from the one version the build carries.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"

class VersionLabel : public plat::Component {
public:
    static void Describe(plat::TypeBuilder<VersionLabel>&) {}

protected:
    void Start() override;
};
