#pragma once
// The score keeper: current score, best score and stars, shown on the labels of the gameplay,
// home and game-over screens, plus the short celebration the first time a game beats the best
// score. The numbers live only in the preference store, so they survive scene reloads and
// restarts with no save step; every read goes to the store and every write goes straight to it.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/hook.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/particle_burst.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

class ScoreManager : public plat::Component {
public:
    // A stored number whose setter also refreshes this keeper's labels. Like plat::PrefInt it
    // keeps no copy of the value.
    class WatchedPref {
    public:
        using After = void (ScoreManager::*)();
        WatchedPref(ScoreManager* owner, plat::PrefInt pref, After after) : owner_(owner), pref_(pref), after_(after) {}
        WatchedPref(const WatchedPref&) = delete;
        WatchedPref& operator=(const WatchedPref&) = delete;

        int get() const { return pref_.get(); }
        operator int() const { return pref_.get(); }
        const WatchedPref& operator=(int value) const {
            pref_.set(value);
            (owner_->*after_)();
            return *this;
        }
        const char* key() const { return pref_.key; }

    private:
        ScoreManager* owner_;
        plat::PrefInt pref_;
        After after_;
    };

    static inline plat::Ref<ScoreManager> _instance;

    // Labels, set in the scene; any of them may be left out.
    plat::Ref<plat::Text> notEnoughtStarsText;
    plat::Ref<plat::Text> gamePlayStarText;
    plat::Ref<plat::Text> homeScreenStarText;
    plat::Ref<plat::Text> gameOverStarText;
    plat::Ref<plat::Text> gamePlayCurrentScoreTxt;
    plat::Ref<plat::Text> gameOverCurrentScoreTxt;
    plat::Ref<plat::Text> gamePlayHighestScoreTxt;
    plat::Ref<plat::Text> homeScreenHighestScoreTxt;
    // Final score of the game that just ended, kept for the share text after the reset.
    int tempCurrentScore = 0;

    // The new-best celebration, set in the scene: the panel (its first child is the badge that
    // grows from a quarter size) and the burst played over it.
    plat::Ref<plat::Object> highScoreBeatPanel;
    plat::Ref<plat::ParticleBurst> highscoreParticle;
    // How many times the best score was raised in this game; only the first raise celebrates.
    // A new scene starts it at 0; the screens that begin a game without a reload set it to 0.
    int count = 0;

    // Stored properties (keys and defaults are the store's table).
    static inline const plat::PrefInt currentScore{"currentScore", 0};
    const WatchedPref HighestScore{this, {"HighestScore", 0}, &ScoreManager::UpdateHighestScore};
    const WatchedPref Stars{this, {"Stars", 0}, &ScoreManager::UpdateStars};
    const WatchedPref Times{this, {"Times", 0}, &ScoreManager::UpdateTimes};
    static inline const plat::PrefInt Score{"Score", 0};
    static inline const plat::PrefText FirstTime{"FirstTime", "First"};

    ScoreManager() = default;
    ScoreManager(const ScoreManager&) = delete;
    ScoreManager& operator=(const ScoreManager&) = delete;

    // Adds points, shows them, and raises the best score once a best score exists and is beaten.
    void UpdateCurrentScore(int points);
    // Writes every number label from the store.
    void UpdateHighestScore();
    // Writes the gameplay and game-over star labels (the home label waits for UpdateHighestScore).
    void UpdateStars();
    // A full Times counter (15 or more) turns into one star.
    void UpdateTimes();
    // Rewrites the two current-score labels from the stored value, which it leaves alone.
    void ResetGameplayCurrentScore();
    // Grows a panel to full size over one second.
    void PanelOn_Aim(plat::Object* panel);
    // Hides the new-best panel and shrinks its badge back to a quarter for the next time.
    void DisableHightScorePanel();
    // Spends 1000 stars, or says there are not enough.
    void WinterPurchaseBtn();
    // Waits two seconds, then empties the not-enough-stars line.
    plat::Routine EmptyText();
    void StartEmptyText() { StartCoroutine(EmptyText()); }
    // The game-over screen's share: the final score of the game that just ended, as text.
    void ShareBtn();

    // The button-tap sound (the sound manager), connected by the composition root.
    static inline plat::Hook<void()> playButtonTap{"ScoreManager.playButtonTap"};

    static void Describe(plat::TypeBuilder<ScoreManager>& t) {
        t.field("notEnoughtStarsText", &ScoreManager::notEnoughtStarsText)
            .field("gamePlayStarText", &ScoreManager::gamePlayStarText)
            .field("homeScreenStarText", &ScoreManager::homeScreenStarText)
            .field("gameOverStarText", &ScoreManager::gameOverStarText)
            .field("gamePlayCurrentScoreTxt", &ScoreManager::gamePlayCurrentScoreTxt)
            .field("gameOverCurrentScoreTxt", &ScoreManager::gameOverCurrentScoreTxt)
            .field("gamePlayHighestScoreTxt", &ScoreManager::gamePlayHighestScoreTxt)
            .field("homeScreenHighestScoreTxt", &ScoreManager::homeScreenHighestScoreTxt)
            .field("highScoreBeatPanel", &ScoreManager::highScoreBeatPanel)
            .field("highscoreParticle", &ScoreManager::highscoreParticle)
            .op("UpdateHighestScore", &ScoreManager::UpdateHighestScore)
            .op("UpdateStars", &ScoreManager::UpdateStars)
            .op("ResetGameplayCurrentScore", &ScoreManager::ResetGameplayCurrentScore)
            .op("DisableHightScorePanel", &ScoreManager::DisableHightScorePanel)
            .op("WinterPurchaseBtn", &ScoreManager::WinterPurchaseBtn)
            .op("EmptyText", &ScoreManager::StartEmptyText)
            .op("ShareBtn", &ScoreManager::ShareBtn);
    }

protected:
    void Awake() override;
    void Start() override;
};
