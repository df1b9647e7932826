#pragma once
// Screen elements beyond the theme manager's named ones (the second card, the other divider
// lines, labels, count badges) restyled with the theme. One rule names its elements and what
// each theme gives them, in the scene:
//
//   {"images": ["/PopupCanvas/RateUs/Card"], "picture": "boardBackgroundImage"}
//   {"texts": ["/HomeCanvas/Home/BestLabel"], "color": "text", "alpha": 0.85}
//   {"images": ["/GameCanvas/GamePlay/RotateButton/Count"], "color": {"Dark": "accent", "Light": "#ffffff"}}
//   {"images": ["/TutorialCanvas/FirstPanel/Card/Piece/P0"], "sprite": {"Classic": "Classic/1", "Blue": "1_6"}}
//
// "picture" is a field of the theme's sprite set; "sprite" names a sprite outright, for every
// theme or per theme name (for the board's own pictures, which no sprite set holds). "color" is "text" (the theme's text colour),
// "accent", "default" (untinted) or "#rrggbb[aa]", either for every theme or per theme name; a
// theme the rule does not name keeps the element's colour. "alpha" scales the colour's alpha.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/ref.h"
#include "platform/engine/color.h"

namespace plat {
class FieldResolver;
class Image;
class SpriteRenderer;
class Text;
}  // namespace plat
class Themes;

class ThemeStyleRule {
public:
    // Index of a theme in "Classic", "Dark", "Light", "Blue".
    static constexpr int kThemeCount = 4;
    static int ThemeIndex(const std::string& theme);

    std::vector<plat::Ref<plat::Image>> images;
    std::vector<plat::Ref<plat::SpriteRenderer>> sprites;
    std::vector<plat::Ref<plat::Text>> texts;
    std::string picture;  // empty: the pictures stay
    std::array<std::string, kThemeCount> spriteFor{};  // empty: as picture says

    enum class Tint { Keep, Text, Accent, Fixed };
    struct Colour {
        Tint kind = Tint::Keep;
        plat::Color fixed;
    };
    std::array<Colour, kThemeCount> colours{};
    float alpha = 1;

    // Gives every element the rule's picture and colour for theme (one of the four). The text
    // and accent colours are the theme's own.
    void Apply(const Themes& theme, int themeIndex, plat::Color textColour) const;

    static bool readScene(const nlohmann::json& j, ThemeStyleRule& out, plat::FieldResolver& r, std::string& err);
};
