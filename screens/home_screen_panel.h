#pragma once
// The home screen's buttons: Play (starts or continues a game, and the tutorial on the very first
// one), Settings, Rate on the rating prompt, and the once-a-day reward offer with its two buttons.
#include <vector>

#include "game/game.h"
#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/store/prefs.h"

namespace plat {
class TouchItem;
}

class HomeScreenPanel : public plat::Component {
public:
    // Non-zero once the player pressed Rate; the rating prompt is then never offered again. The
    // key is declared by the game, which reads it before opening the prompt.
    static inline const plat::PrefInt& isratedone = Game::isratedone;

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

    // ---- Daily reward ----
    // The local date ("yyyy-MM-dd") on which the daily offer was last considered; empty before
    // the first check.
    static inline const plat::PrefText DailyReward{"DailyReward", ""};
    // The rewarded-video layer's "the player asked for a video" entry: shows a loaded video or
    // tells the player none is ready and fetches one. Its earned-reward event must call
    // Game::SuperBlockPurchase and its close event GameManager::DailyPanelOff while the reward kind
    // is DailyRewardADS. Static, so that an ad layer outliving a scene reload keeps serving the
    // next scene. Unconnected, the request is logged and the offer stays open.
    static inline plat::Hook<void()> showDailyRewardVideo{"HomeScreenPanel.showDailyRewardVideo"};

    // Shows the offer on the first check of a new day (not on the very first day) and records the
    // day; a second check on the same day does nothing.
    void OpenDailyRewardPanel();
    // Watch video: asks for the video, then marks the coming reward as the daily one.
    void SuperBlock_ADS();
    // No thanks: closes the offer; the day stays used up.
    void DailyPanel_Nothanks();

    static void Describe(plat::TypeBuilder<HomeScreenPanel>& t);

protected:
    void Start() override;

private:
    Game* controller() const;
    plat::Object* dailyPanel() const;
    plat::Routine CheckDailyRewardOnceHomeShows();
};
