/*
 * Applies one of four named themes to the screen elements wired up in the scene. The theme methods
 * store the name, reset or skip the icon tints, and end in ApplyScreens, which sets pictures and
 * colours and passes the rest on through hooks. Start takes the same path for the stored name, so
 * a restored theme and a newly chosen one go through identical steps. The order matters: the name
 * must be stored and the tints reset before ApplyScreens runs.
 */
#include "themes/theme_manager.h"

#include <exception>

#include "game/game.h"
#include "platform/engine/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "game/service_seams.h"

namespace {

constexpr plat::Color kWhite{1, 1, 1, 1};
constexpr plat::Color kBlack{0, 0, 0, 1};
constexpr plat::Color kClear{0, 0, 0, 0};

// These helpers skip an unset Ref, so a scene may leave out elements it does not have. As
// templates they serve interface images and world sprite renderers alike, and tint takes texts
// too.
template <class G>
void picture(const plat::Ref<G>& g, const std::string& sprite) {
    if (g) g->SetSprite(sprite);
}
template <class G>
void tint(const plat::Ref<G>& g, plat::Color c) {
    if (g) g->color = c;
}
template <class G>
void both(const plat::Ref<G>& g, const std::string& sprite, plat::Color c) {
    picture(g, sprite);
    tint(g, c);
}

}  // namespace

ThemeManager* ThemeManager::Instance() {
    if (ThemeManager* m = _instance.get()) return m;
    plat::Log::Info("Theme manager is null");
    return nullptr;
}

void ThemeManager::SetCurentTheme(std::string_view name) { CurentThemes_2.set(name); }

std::string ThemeManager::GetCurentTheme() { return CurentThemes_2.get(); }

// The manager that wakes last becomes the registered one.
void ThemeManager::Awake() { _instance = plat::Ref<ThemeManager>(this); }

void ThemeManager::OnDestroy() {
    // Only the registered manager clears the reference. If a newer one has already taken over,
    // destroying the older one must not unregister it.
    if (_instance.getUnchecked() == this) _instance.reset();
}

void ThemeManager::Start() {
    // A copy of the name is taken first, because the theme method chosen below writes the same
    // preference again.
    const std::string stored = StoredTheme.get();
    if (stored == "Classic")
        ClassicThemes();
    else if (stored == "Dark")
        DarkThemes();
    else if (stored == "Light")
        LightTheme();
    else if (stored == "Blue")
        Blue_Theme();
    // Any other name applies nothing: the screens keep the look the scene gave them.
    restored();
}

const Themes* ThemeManager::AssetFor(std::string_view theme) const {
    if (theme == "Classic") return &classic;
    if (theme == "Dark") return &dark;
    if (theme == "Light") return &light;
    if (theme == "Blue") return &blue;
    return nullptr;
}

plat::Color ThemeManager::TextColorFor(std::string_view theme) const {
    if (theme == "Classic") return classic_Theme_Text_Color;
    if (theme == "Dark") return Dark_Theme_Text_Color;
    if (theme == "Light") return light_Theme_Text_Color;
    if (theme == "Blue") return blue_Theme_Text_Color;
    return kWhite;
}

// Runs after the new name is stored and before ApplyScreens. An exception escaping from here would
// leave the new theme in the preferences and the old one on the screens.
void ThemeManager::ShowBanner() {
    // The theme is applied whatever the banner does.
    try {
        shell_services::showBanner();
    } catch (...) {
    }
}

void ThemeManager::ClassicThemes() {
    StoredTheme.set("Classic");
    curentTheme = "Classic";
    SetCurentTheme("Classic");
    // Has to come before ApplyScreens: the reset list includes gameNameImage and gameName_GO,
    // whose theme colour would otherwise be overwritten with defaultcolor.
    DefaultSkins();
    ApplyScreens("Classic");
}

void ThemeManager::DarkThemes() {
    DefaultSkins();
    StoredTheme.set("Dark");
    curentTheme = "Dark";
    SetCurentTheme("Dark");
    ShowBanner();
    ApplyScreens("Dark");
}

void ThemeManager::LightTheme() {
    DefaultSkins();
    StoredTheme.set("Light");
    curentTheme = "Light";
    SetCurentTheme("Light");
    ShowBanner();
    ApplyScreens("Light");
}

void ThemeManager::Blue_Theme() {
    // No DefaultSkins: every element of the reset list takes Blue's text colour below instead.
    StoredTheme.set("Blue");
    curentTheme = "Blue";
    SetCurentTheme("Blue");
    ShowBanner();
    ApplyScreens("Blue");
}

// Undoes Blue, which tints these images with its text colour. Going from Blue to Dark without this
// reset would leave the icons in Blue's colour, because ApplyScreens tints them only under Blue.
// An image newly passed to its button helper therefore belongs in this list as well, if it is to
// lose that tint.
void ThemeManager::DefaultSkins() {
    for (const plat::Ref<plat::Image>* img :
         {&gameNameImage, &cupIcon, &playButtonImage, &themeButtonImage, &rateButtonImage, &setttingButtonImage,
          &closeButtonImage, &pasueButtonImage, &cup_Icon_G, &gameName_GO, &backButtonImage, &webSiteButtonImage,
          &shaButtonImage, &policeButtonImage, &reviveButtonImage, &homeButtonImage, &line_Image_One, &line_Image_Two,
          &cupIcon_GO, &starImage, &shareButtonImage, &homeButtonImage_2, &rateButtonImage_2, &restartButtonImage_2,
          &skinButtonImage_2, &i_ButtonImage})
        tint(*img, defaultcolor);
}

void ThemeManager::SetBackgrounds(const Themes& t) {
    // Nothing ever tints the app shell's background, so it shows the theme's untinted picture;
    // bg1 shares its renderer's tint with the gameplay background and takes the picture as it is.
    showShellBackground(t.plainBackground());
    picture(bg1, t.backgroundImage);
    picture(bg2, t.backButtonImage);
}

void ThemeManager::ApplyScreens(const std::string& theme) {
    const Themes* asset = AssetFor(theme);
    // An unknown name leaves the screens untouched and calls none of the hooks.
    if (!asset) return;
    const Themes& T = *asset;
    const bool isClassic = theme == "Classic", isDark = theme == "Dark", isLight = theme == "Light", isBlue = theme == "Blue";
    // Blue borrows three pictures from the Dark set.
    const Themes& darkOrOwn = isBlue ? dark : T;
    const plat::Color text = TextColorFor(theme);
    // Under Blue the icons and buttons take the text colour; the other themes had them reset to
    // defaultcolor by DefaultSkins, so their tint stays.
    auto button = [&](const plat::Ref<plat::Image>& img, const std::string& sprite) {
        picture(img, sprite);
        if (isBlue) tint(img, text);
    };

    // This call and the one after the style rules exclude each other, so every apply sets the
    // backgrounds exactly once: first for Light, near the end for the others.
    if (isLight) SetBackgrounds(T);

    tint(gamePlay_Background_Image, isBlue ? blue_Theme_BackGround_Color : defaultcolor);
    both(backgroundImage_H, T.backgroundImage, isBlue ? blue_Theme_BackGround_Color : defaultcolor);
    both(backgroundImage_T, T.backgroundImage, isBlue ? blue_Theme_BackGround_Color : defaultcolor);
    picture(backgroundImage_GO, T.backgroundImage);
    // Blue leaves this tint as it was, unlike those of the two backgrounds above.
    if (!isBlue) tint(backgroundImage_GO, defaultcolor);

    // The side pictures are visible only under Classic. The other themes still assign sprites to
    // the six below, but a tint with zero alpha hides them without disabling any object.
    const plat::Color side = isClassic ? kWhite : kClear;
    for (const auto* img : {&background_left_image_H, &background_left_image_GO, &background_left_image_T})
        both(*img, T.left_bg_Image, side);
    for (const auto* img : {&background_rign_image_H, &background_rign_image_GO, &background_rign_image_T})
        both(*img, T.right_bg_image, side);
    both(left_Bg_Image_G, isClassic ? T.left_Bg_Image_G : std::string(), side);
    both(right_Bg_Image_G, isClassic ? T.right_Bg_Image_G : std::string(), side);

    // Both title pictures are tinted under every theme, white for Light and the text colour
    // otherwise, so they do not keep the defaultcolor from DefaultSkins.
    both(gameNameImage, T.gameNameImage, isLight ? kWhite : text);
    both(gameName_GO, T.gameNameImage, isLight ? kWhite : text);
    for (const auto* img : {&cupIcon, &cup_Icon_G, &cupIcon_GO}) button(*img, T.cupIcon);

    button(playButtonImage, T.playButtonImage);
    button(themeButtonImage, T.themeButtonImage);
    button(rateButtonImage, T.rateButtonImage);
    button(setttingButtonImage, T.setttingButtonImage);
    button(pasueButtonImage, T.pasueButtonImage);
    button(starImage, T.starImage);
    button(shareButtonImage, T.shareButtonImage);
    button(homeButtonImage_2, T.homeButtonImage_2);
    button(rateButtonImage_2, T.rateButtonImage_2);
    button(restartButtonImage_2, T.restartButtonImage_2);
    button(skinButtonImage_2, T.skinButtonImage_2);
    button(i_ButtonImage, T.i_ButtonImage);
    button(backButtonImage, T.backButtonImage);
    button(reviveButtonImage, T.reviveButtonImage);
    // Under Blue this shows Dark's picture, so the dark set must be filled in even when only Blue
    // is used.
    button(closeButtonImage, darkOrOwn.closeButtonImage);
    // homeButtonImage and HomeButtonImage are separate fields that differ only in the case of the
    // first letter. Both show the same picture, but only this one takes Blue's tint.
    button(homeButtonImage, T.HomeButtonImage);
    button(line_Image_One, T.lineImage);
    button(line_Image_Two, T.lineImage);
    button(webSiteButtonImage, T.webSiteImage);
    button(shaButtonImage, T.shareImage);
    button(policeButtonImage, T.privacyPoliceImage);
    // Not on the reset list: outside Blue it keeps whatever tint it last had.
    button(rotateButtonImage, T.rotateButtonImage);

    // From here to the daily pictures only sprites change; these images keep the tint they already
    // have.
    picture(HomeButtonImage, T.HomeButtonImage);
    picture(restartButtonImage, T.restartButtonImage);
    picture(resumeButtonImage, T.resumeButtonImage);
    picture(skinButtonImage, T.skinButtonImage);
    for (const auto* img : {&boardBackgroudImage, &popupImage, &loaderPanelBG}) picture(*img, T.boardBackgroundImage);
    picture(confirmButtonImage, T.confirmButtonImage);
    picture(boaderImage_One, T.borderImage);
    picture(boaderImage_Two, T.borderImage);
    picture(superBlockImage_Daily, darkOrOwn.superBlockImage);
    picture(watchVideoButtonImage, darkOrOwn.watchVideoButtonImage);

    for (const auto* sr : {&sr1, &sr2, &sr3}) picture(*sr, T.rotateBlockImage);
    // These three renderers only change colour; no theme gives them a sprite here.
    for (const auto* sr : {&rotateImg1, &rotateImg2, &rotateImg3}) tint(*sr, isBlue ? kBlack : rotationImgDefaultColor);

    // DefaultSkins resets no texts, so every label needs a colour under every theme; one set only
    // for some themes would keep the previous theme's colour.
    for (const auto* t : {&scoreText, &scoreText_One, &superBlock_Number_Text, &score_Text_GO, &star_Text_GO}) tint(*t, text);
    tint(scoreText_Two, isBlue ? kBlack : text);
    tint(theme_Text, isDark ? kWhite : text);
    for (const auto* t : {&dailyFreeText, &dailyGetFreeText, &nothanksButtonText}) tint(*t, isLight ? kWhite : text);

    // The index depends on the theme alone, so it is looked up once for all rules. They run after
    // the named elements, so a rule that targets one of those has the last word.
    const int index = ThemeStyleRule::ThemeIndex(theme);
    for (const ThemeStyleRule& rule : extraElements) rule.Apply(T, index, text);

    if (!isLight) SetBackgrounds(T);

    // The shell redraws the rotate button's face every frame from these two.
    rotateButtonFaces(T.rotateButtonImage, T.rotateADSButtonImage);
    // The soundButton, musicButton and vibButton images are not set in this method; the hook
    // receives the whole theme for them.
    soundButtonFaces(T);
    // Reads the stored name, not the parameter, which is why the theme methods call SetCurentTheme
    // before ApplyScreens.
    if (game) game->myCurentTheme = GetCurentTheme();
}

void ThemeManager::RotateButtonADSImageSeter() {
    const std::string theme = GetCurentTheme();
    // The name check also guards the dereference, since AssetFor returns null for a name it does
    // not know. Under Blue the button is left alone.
    if (theme == "Classic" || theme == "Dark" || theme == "Light") picture(rotateButtonImage, AssetFor(theme)->rotateADSButtonImage);
    plat::Log::Info("Rotate button image seter");
}

// Counterpart of the method above: it puts the plain face back, under the same three themes.
void ThemeManager::RotateButtonImageSeter() {
    const std::string theme = GetCurentTheme();
    if (theme == "Classic" || theme == "Dark" || theme == "Light") picture(rotateButtonImage, AssetFor(theme)->rotateButtonImage);
}
