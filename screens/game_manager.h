#pragma once
// The app shell: holds the panels of every screen, shows the splash on a cold start, turns the
// home screen's ray and the ads-loading spinner, and opens the maker's pages. One per scene; a
// reload (Home, Restart) builds a fresh one, while the static splash flag carries over.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace plat {
class Button;
class Image;
class ParticleBurst;
class SpriteRenderer;
class Text;
}  // namespace plat

class GameManager : public plat::Component {
public:
    enum class RewardADSType : int { DailyRewardADS = 0, ReviveVideoADS = 1, RotateVideoADS = 2 };

    // True from process start until the splash has been shown once.
    static inline bool gameWasQuit = true;
    static inline plat::Ref<GameManager> Instance;
    // The theme code's start-up step (board frame and skin pictures), run once the splash and
    // the ray are under way. Installed by the theme code; unset does nothing.
    static inline std::function<void(GameManager&)> onStartSkin;

    // ---- Set up in the scene ----
    plat::Ref<plat::Object> splashScreen;
    plat::Ref<plat::Object> homeScreenPanel;
    plat::Ref<plat::Object> themeScreenPanel;
    plat::Ref<plat::Object> settingScreenPanel;
    plat::Ref<plat::Object> gameplayPanel;
    plat::Ref<plat::Object> pausePanelBtns;
    plat::Ref<plat::Object> dailyRewardPanel;
    plat::Ref<plat::Object> highScoreBeatPanel;
    plat::Ref<plat::ParticleBurst> highscoreParticle;
    plat::Ref<plat::Object> ray;
    plat::Ref<plat::Object> loader;
    plat::Ref<plat::Button> rotateButton;
    plat::Ref<plat::Object> adsLoadingPanel;
    // The two faces of the rotate button: rotations need a video / rotations are free.
    std::string rotateSpriteAd;
    std::string rotateSpriteSimple;
    plat::Ref<plat::Text> bannerText;
    // Skin objects, used by the theme code only.
    plat::Ref<plat::SpriteRenderer> mainBgSpriteRenderer;
    std::vector<std::string> backgroundsSprites;
    std::vector<plat::Ref<plat::Object>> borders;
    std::vector<plat::Ref<plat::Image>> cupImages;
    std::vector<plat::Ref<plat::Image>> lineImages;
    std::vector<std::string> cupSprites;
    std::vector<std::string> lineSprites;
    std::vector<plat::Ref<plat::Text>> texts;

    // ---- Owned ----
    // Times the best score was raised in this game.
    int count = 0;
    RewardADSType rewardADSType = RewardADSType::DailyRewardADS;

    static constexpr float kSplashSeconds = 3.0f;
    static constexpr float kLoaderDegreesPerSecond = -150.0f;

    // Hides the daily reward offer (the daily video closed).
    void DailyPanelOff();
    // Opens the maker's website / privacy-policy page in the system browser.
    void WebSite();
    void PrivacyPolice();

    static void Describe(plat::TypeBuilder<GameManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    plat::Routine HideSplashLater();
};
