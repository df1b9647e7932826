#pragma once
// The first-game tutorial: a chain of animated panels on their own canvas. The end of each
// panel's animation brings in the next; the end of the last removes the overlay and gives the
// board its touches back. Play switched the touches off when it showed the overlay.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/ui/touch_item.h"

class TutorialManager : public plat::Component {
public:
    plat::Ref<plat::Object> secondPanel;
    plat::Ref<plat::Object> thardPanel;
    plat::Ref<plat::Object> fourthPanel;  // nothing shows it
    plat::Ref<plat::Object> tutorialCanvas;
    // The play area's touch item; when left out, the scene's one touch item.
    plat::Ref<plat::TouchItem> touchActive;

    // Animation events, each called when the animation of the panel it names ends.
    void FirstPanelAimEnd();
    void SecondPanelAimEnd();
    void ThardPanelAimEnd();
    void FourthPanelAimEnd();

    static void Describe(plat::TypeBuilder<TutorialManager>& t) {
        t.field("secondPanel", &TutorialManager::secondPanel)
            .field("thardPanel", &TutorialManager::thardPanel)
            .field("fourthPanel", &TutorialManager::fourthPanel)
            .field("tutorialCanvas", &TutorialManager::tutorialCanvas)
            .field("touchActive", &TutorialManager::touchActive)
            .op("FirstPanelAimEnd", &TutorialManager::FirstPanelAimEnd)
            .op("SecondPanelAimEnd", &TutorialManager::SecondPanelAimEnd)
            .op("ThardPanelAimEnd", &TutorialManager::ThardPanelAimEnd)
            .op("FourthPanelAimEnd", &TutorialManager::FourthPanelAimEnd);
    }

private:
    void Finish();
};
