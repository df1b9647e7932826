#pragma once
// The app shell: holds the panels of every screen, shows the splash on a cold start, turns the
// home screen's ray and the ads-loading spinner, and opens the maker's pages. One per scene; a
// reload (Home, Restart) builds a fresh one, while the static splash flag carries over.
#include <string_view>
#include <string>
#include <vector>

#include "game/reward_kind.h"
#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/store/prefs.h"

namespace plat {
class Button;
class Image;
class ParticleBurst;
class SpriteRenderer;
class Text;
}  // namespace plat

class GameManager : public plat::Component {
public:
    using RewardADSType = ::RewardADSType;

    // True from process start until the splash has been shown once.
    static inline bool gameWasQuit = true;
    static inline plat::Ref<GameManager> Instance;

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
    // Where the frame's copy goes (it stays at the world origin); none: the scene's root. Under the
    // board's backdrop it hides with it while a full-screen panel covers the game.
    plat::Ref<plat::Object> bordersParent;
    std::vector<plat::Ref<plat::Image>> cupImages;
    std::vector<plat::Ref<plat::Image>> lineImages;
    std::vector<std::string> cupSprites;
    std::vector<std::string> lineSprites;
    std::vector<plat::Ref<plat::Text>> texts;

    // ---- The skin ----
    // The skin's name under "CurrentTheme", read with "Day". Setting it stores the name and
    // recolours the trophies, lines and labels (ChangeUI).
    class SkinName {
    public:
        explicit SkinName(GameManager& owner) : owner_(owner) {}
        std::string get() const { return pref_.get(); }
        operator std::string() const { return get(); }
        SkinName& operator=(std::string_view name) {
            pref_.set(name);
            owner_.ChangeUI();
            return *this;
        }

    private:
        GameManager& owner_;
        plat::PrefText pref_{"CurrentTheme", "Day"};
    };
    SkinName CurrentTheme{*this};
    // The same key read with "Classic"; setting it only stores.
    static inline const plat::PrefText CurrentTheme_2{"CurrentTheme", "Classic"};
    // The skin's cup and line pictures and label colour: the dark set (index 1, white labels)
    // for "Night", "Purple" and "Pattern", the light set (index 0, black labels) otherwise.
    void ChangeUI();
    // Whether the background renderer shows the picture named after this skin.
    bool ShowsSkinPicture(const std::string& skin) const;
    // Shows the background picture named after the stored skin; no match changes nothing.
    void LoadStartingTheme();
    // Under the Blue theme, a frame around the board: a copy of borders[0] at the origin, named
    // "Borders(Clone)" so that the board can remove it before building again.
    void SpawnBorders();

    // ---- Owned ----
    // Times the best score was raised in this game.
    int count = 0;
    RewardADSType rewardADSType = RewardADSType::DailyRewardADS;

    static constexpr float kSplashSeconds = 3.0f;
    // With reduced motion the splash is only a greeting.
    static constexpr float kReducedSplashSeconds = 0.5f;
    static constexpr float kLoaderDegreesPerSecond = -150.0f;

    // Hides the daily reward offer (the daily video closed).
    void DailyPanelOff();
    // Opens the maker's website / privacy-policy page in the system browser.
    void WebSite();
    void PrivacyPolice();

    // ---- Banner size choice ----
    // The player's banner size: 0 standard 320x50, 1 250x250, 2 smart (full width).
    static inline const plat::PrefInt BannerSize{"bannerSize", 0};
    // Each stores its size and names it in bannerText ("320x50", "250x250", "smart").
    void banner320x50();
    void banner250x250();
    void Smartbanner();
    // Names the stored choice in bannerText; at Start too, so the Settings screen never shows the
    // scene's placeholder over another stored size.
    void ShowBannerChoice();
    // The banner layer, told of a new choice; unconnected, the call is logged and the choice only
    // kept. The banner already on screen keeps its size either way.
    static inline plat::Hook<void(int size)> bannerSizeChosen{"GameManager.bannerSizeChosen"};

    static void Describe(plat::TypeBuilder<GameManager>& t);

    GameManager() = default;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    plat::Routine HideSplashLater();
    // The rotate button shows the game's rotate state: its counter badge while rotations are
    // free, and the face of free rotations or of the rotate video.
    void ShowRotateState();
};
