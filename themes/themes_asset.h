#pragma once
// One theme's set of screen pictures and colours, read from assets/themes/<Name>.json. The
// fields are sprite names; an empty name means "no picture" (Blue has no gameplay side
// decorations, for one). In a scene a theme is written by its name: "classic": "Classic".
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/color.h"

namespace plat {
class FieldResolver;
}

class Themes {
public:
    std::string name;

    std::string backgroundImage, left_bg_Image, right_bg_image, gameNameImage, cupIcon, playButtonImage,
        themeButtonImage, rateButtonImage, setttingButtonImage, closeButtonImage, soundOnImage, soundOffImage,
        musicOnImage, MusicOffImage, vibOnImage, vibOffImage, pasueButtonImage, left_Bg_Image_G, right_Bg_Image_G,
        HomeButtonImage, restartButtonImage, resumeButtonImage, skinButtonImage, lineImage, starImage,
        shareButtonImage, homeButtonImage_2, rateButtonImage_2, restartButtonImage_2, skinButtonImage_2,
        i_ButtonImage, boardBackgroundImage, homeButtonImage, confirmButtonImage, borderImage, backButtonImage,
        superBlockImage, watchVideoButtonImage, webSiteImage, shareImage, privacyPoliceImage, rotateButtonImage,
        rotateBlockImage, rotateADSButtonImage, reviveButtonImage;

    // The background as it should look where nothing tints it. Blue's backgroundImage is drawn
    // pale so that the screens can tint it; its plain twin is already deep blue. The other themes
    // have no twin and show backgroundImage itself.
    std::string backgroundImagePlain;

    plat::Color textColor = plat::Color::white();
    plat::Color backgroundColor = plat::Color::white();
    plat::Color accentColor = plat::Color::white();

    const std::string& plainBackground() const { return backgroundImagePlain.empty() ? backgroundImage : backgroundImagePlain; }

    // The picture field of that name (as the file spells it), or null for an unknown name.
    const std::string* picture(std::string_view field) const;
    // Every picture field's name, in the order the files list them.
    static std::vector<std::string_view> PictureNames();

    // Reads a theme file. On any fault the theme keeps what it had, false is returned and err
    // says why; nothing is thrown.
    bool LoadFile(const std::string& path, std::string& err);
    bool LoadJson(const nlohmann::json& j, std::string& err);
    // assets/themes/<name>.json in the asset folder.
    static std::string PathFor(std::string_view themeName);

    // Scene binding: the theme's name, loaded from its file.
    static bool readScene(const nlohmann::json& j, Themes& out, plat::FieldResolver& r, std::string& err);
};
