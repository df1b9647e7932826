#pragma once
// The settings overlay: its close control flips the overlay it sits on.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"

class Settings : public plat::Component {
public:
    void ShowHideSettingsPanel();

    static void Describe(plat::TypeBuilder<Settings>& t) {
        t.op("ShowHideSettingsPanel", &Settings::ShowHideSettingsPanel);
    }
};
