#pragma once
// The home screen's buttons: Play (starts or continues a game, and the tutorial on the very first
// one), Settings, and Rate on the rating prompt.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/store/prefs.h"

namespace plat {
class TouchItem;
}
class Game;

class HomeScreenPanel : public plat::Component {
public:
    // Non-zero once the player pressed Rate; the rating prompt is then never offered again.
    static inline const plat::PrefInt isratedone{"isratedone", 0};

    // ---- Set up in the scene ----
    plat::Ref<plat::Object> homeScreenPanel;
    plat::Ref<plat::Object> settingScreenPanel;
    plat::Ref<plat::Object> gameplayPanel;
    plat::Ref<plat::Object> dailyRewardPanel;
    plat::Ref<Game> game;
    plat::Ref<plat::Object> tutorialCanvas;
    // The play area's touch item; when left out, the scene's one touch item.
    plat::Ref<plat::TouchItem> touchActive;
    // Other parts of the in-game screen that live on canvases of their own (the score row).
    std::vector<plat::Ref<plat::Object>> showWithGameplay;

    void PlayGameBtn();
    void SettingBtn();
    void RatingBtn();

    static void Describe(plat::TypeBuilder<HomeScreenPanel>& t);

private:
    Game* controller() const;
};
