#pragma once
// The four colour themes ("Classic", "Dark", "Light", "Blue") applied to every screen: which
// picture each button, icon, background and frame shows and how texts and icons are tinted. The
// stored theme is restored before the first frame; the board and the pieces read the current
// theme when they are made (GetCurentTheme), so applying a theme never redraws the board.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/hook.h"
#include "platform/engine/ref.h"
#include "platform/engine/color.h"
#include "pieces/theme_prefs.h"
#include "platform/store/prefs.h"
#include "themes/theme_style_rule.h"
#include "themes/themes_asset.h"

namespace plat {
class Image;
class SpriteRenderer;
class Text;
}  // namespace plat
class Game;

class ThemeManager : public plat::Component {
public:
    static inline plat::Ref<ThemeManager> _instance;
    // The registered manager, or null with "Theme manager is null" in the log.
    static ThemeManager* Instance();

    // "Themes": the theme restored at start-up. "CurentThemes_2": the theme the board, the
    // pieces and the board frame are drawn in. Every apply writes both.
    static inline const plat::PrefText& StoredTheme = theme_prefs::Themes;
    static inline const plat::PrefText& CurentThemes_2 = theme_prefs::CurentThemes_2;
    static void SetCurentTheme(std::string_view name);
    static std::string GetCurentTheme();

    // ---- Set up in the scene ----
    plat::Ref<Game> game;
    Themes classic, dark, light, blue;

    // Picture renderers (world).
    plat::Ref<plat::SpriteRenderer> gamePlay_Background_Image, bg1, bg2, rotateImg1, rotateImg2, rotateImg3, sr1, sr2, sr3;
    // Interface images.
    plat::Ref<plat::Image> backgroundImage_H, background_left_image_H, background_rign_image_H, backgroundImage_GO,
        background_left_image_GO, background_rign_image_GO, backgroundImage_T, background_left_image_T,
        background_rign_image_T, gameNameImage, cupIcon, playButtonImage, themeButtonImage, rateButtonImage,
        setttingButtonImage, closeButtonImage, soundButton, musicButton, vibButton, pasueButtonImage, cup_Icon_G,
        left_Bg_Image_G, right_Bg_Image_G, HomeButtonImage, restartButtonImage, resumeButtonImage, skinButtonImage,
        gameName_GO, line_Image_One, line_Image_Two, shareButtonImage, cupIcon_GO, starImage, homeButtonImage_2,
        rateButtonImage_2, restartButtonImage_2, skinButtonImage_2, i_ButtonImage, boardBackgroudImage, homeButtonImage,
        confirmButtonImage, boaderImage_One, boaderImage_Two, popupImage, superBlockImage_Daily, watchVideoButtonImage,
        backButtonImage, loaderPanelBG, rotateButtonImage, webSiteButtonImage, policeButtonImage, shaButtonImage,
        reviveButtonImage;
    // Text labels.
    plat::Ref<plat::Text> scoreText, scoreText_One, scoreText_Two, superBlock_Number_Text, score_Text_GO, star_Text_GO,
        dailyFreeText, dailyGetFreeText, nothanksButtonText, theme_Text;
    // Colours. defaultcolor is far above full intensity on purpose: it draws as plain white.
    plat::Color classic_Theme_Text_Color, Dark_Theme_Text_Color, light_Theme_Text_Color, blue_Theme_Text_Color,
        blue_Theme_BackGround_Color, rotationImgDefaultColor;
    plat::Color defaultcolor{255, 255, 255, 255};

    // The rest of the screens' themed elements (cards, lines, labels, badges), applied after the
    // named ones.
    std::vector<ThemeStyleRule> extraElements;

    // ---- Owned ----
    std::string curentTheme;  // the name last applied

    // ---- What applying a theme asks of the screens above ----
    // Connected by the composition root after every scene build.
    // The app shell's own background picture.
    plat::Hook<void(const std::string& sprite)> showShellBackground{"ThemeManager.showShellBackground"};
    // The rotate button's two faces: rotations are free / rotations need a video.
    plat::Hook<void(const std::string& free, const std::string& video)> rotateButtonFaces{
        "ThemeManager.rotateButtonFaces"};
    // The sound, music and vibration switches take the theme's on and off faces and redraw.
    plat::Hook<void(const Themes& theme)> soundButtonFaces{"ThemeManager.soundButtonFaces"};
    // The start-up restore is done: the skin goes back over the theme's background.
    plat::Hook<void()> restored{"ThemeManager.restored"};

    // ---- Applying ----
    void ClassicThemes();
    void DarkThemes();
    void LightTheme();
    void Blue_Theme();
    // Tints the buttons and icons with defaultcolor (every theme but Blue starts from it).
    void DefaultSkins();
    // The rotate button's video face / plain face of the current theme (Blue keeps its own).
    void RotateButtonADSImageSeter();
    void RotateButtonImageSeter();

    // The sprite set and the text colour of a theme name; null / white for any other name.
    const Themes* AssetFor(std::string_view theme) const;
    plat::Color TextColorFor(std::string_view theme) const;

    static void Describe(plat::TypeBuilder<ThemeManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The steps every theme shares once its first steps are done: the screen elements, the sound
    // switches' faces, the game controller's theme.
    void ApplyScreens(const std::string& theme);
    void SetBackgrounds(const Themes& t);
    static void ShowBanner();
};
