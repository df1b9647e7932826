#pragma once
// The skin screen: ten skins, each with a Use button that puts its background behind the game,
// keeps the choice, recolours the shell and redraws the board. A priced skin not bought yet is
// refused here as well as hidden under its buy button, so no other path can apply it.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"

#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "game/game.h"

class ThemeScreenPanel : public plat::Component {
public:
    // Filled when the component is created: the ten skin names in list order.
    std::vector<std::string> currentThemeStr;

    // ---- Set up in the scene ----
    std::vector<plat::Ref<plat::Button>> useButtons;  // one per skin, same order
    plat::Ref<Game> game;
    // The screen this component opens and closes (its own object when left out).
    plat::Ref<plat::Object> panel;
    // Marks on the skin cards: the one of the skin in use is shown, the others hidden.
    std::vector<plat::Ref<plat::Object>> inUseMarks;

    // Applies the skin at index with that name; refuses a priced skin not bought.
    void UseBtn(int index, const std::string& name);
    // Opens the screen, or closes it and shows the banner again.
    void ShowHideThemePanel();
    // Shows the mark of the skin in use.
    void ShowInUse();

    static void Describe(plat::TypeBuilder<ThemeScreenPanel>& t);

protected:
    void Awake() override;
    void Start() override;
};
