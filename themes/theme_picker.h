#pragma once
// The theme picker's cards: pressing one applies that theme through the theme manager and then
// asks for everything already drawn (the board, the queue, the super-block slot, the skin's
// labels) to be drawn again in it, so the whole game changes at once. The theme manager stores
// the choice, so it is there again at the next start.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/hook.h"
#include "platform/engine/ref.h"

#include "platform/engine/object.h"

class ThemePicker : public plat::Component {
public:
    // ---- Set up in the scene ----
    // The selection marks of the Classic, Dark, Light and Blue cards, in that order.
    std::vector<plat::Ref<plat::Object>> marks;

    // What was drawn before the choice, drawn again; connected by the composition root.
    static inline plat::Hook<void()> redrawAll{"ThemePicker.redrawAll"};

    void PickClassic();
    void PickDark();
    void PickLight();
    void PickBlue();
    // Shows the mark of the stored theme.
    void ShowChosen();

    static void Describe(plat::TypeBuilder<ThemePicker>& t);

protected:
    void Start() override { ShowChosen(); }
    // A pick on another picker (Settings and the skin screen both have one) moves this one's mark.
    void Update() override {
        if (seen_ != picks_) ShowChosen();
    }

private:
    void Pick(const std::string& theme);
    static inline int picks_ = 0;
    int seen_ = -1;
};
