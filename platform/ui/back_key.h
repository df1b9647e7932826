#pragma once
// On a panel or dialog: the button Escape (the back key) presses while this panel is the topmost
// one showing. The keyboard focus looks for it.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"

namespace plat {

class BackKey : public Component {
public:
    Ref<Button> button;
    static void Describe(TypeBuilder<BackKey>& t) { t.field("button", &BackKey::button); }
};

}  // namespace plat
