#pragma once
// Sits on the tutorial's first panel and holds its animation player; nothing more.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "screens/panel_animator.h"

class FirstPanelAim : public plat::Component {
public:
    plat::Ref<PanelAnimator> animator;

    static void Describe(plat::TypeBuilder<FirstPanelAim>& t) { t.field("animator", &FirstPanelAim::animator); }
};
