#pragma once
// The settings screen's switch for reduced motion: its label says the state, a press flips it.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

class MotionToggle : public plat::Component {
public:
    plat::Ref<plat::Text> label;

    void Toggle();

    static void Describe(plat::TypeBuilder<MotionToggle>& t) {
        t.field("label", &MotionToggle::label).op("Toggle", &MotionToggle::Toggle);
    }

protected:
    void Start() override { Show(); }

private:
    void Show();
};
