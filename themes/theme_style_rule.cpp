/*
 * Reads a JSON style rule into one slot per theme and later paints the rule's elements from a
 * single slot. readScene finds slots through ThemeIndex and Apply takes the same index, so the
 * order of kThemeNames ties the two together. Text and accent colours are stored as kinds, not
 * values, and become real colours only in Apply.
 */
#include "themes/theme_style_rule.h"

#include <nlohmann/json.hpp>

#include "platform/engine/field_value.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "themes/themes_asset.h"

namespace {

constexpr const char* kThemeNames[ThemeStyleRule::kThemeCount] = {"Classic", "Dark", "Light", "Blue"};

// The three words are matched first and anything else goes to the colour parser. Text and Accent
// set only the kind, because their colour depends on the theme being applied. In the error returns
// the comma operator assigns err, then yields false.
bool readColour(const nlohmann::json& j, ThemeStyleRule::Colour& out, std::string& err) {
    if (!j.is_string()) return err = "a colour is \"text\", \"accent\", \"default\" or \"#rrggbb\"", false;
    const std::string s = j.get<std::string>();
    if (s == "text") {
        out.kind = ThemeStyleRule::Tint::Text;
    } else if (s == "accent") {
        out.kind = ThemeStyleRule::Tint::Accent;
    } else if (s == "default") {
        // This still recolours the element, to white, unlike Keep, which leaves its colour alone.
        out = {ThemeStyleRule::Tint::Fixed, plat::Color::white()};
    } else {
        out.kind = ThemeStyleRule::Tint::Fixed;
        if (!plat::readColor(j, out.fixed, err)) return false;
    }
    return true;
}

}  // namespace

// The match is exact, case included: "Dark" gives 1, "dark" gives -1.
int ThemeStyleRule::ThemeIndex(const std::string& theme) {
    for (int i = 0; i < kThemeCount; ++i)
        if (theme == kThemeNames[i]) return i;
    return -1;
}

void ThemeStyleRule::Apply(const Themes& theme, int themeIndex, plat::Color textColour) const {
    if (themeIndex < 0 || themeIndex >= kThemeCount) return;
    const std::string& named = spriteFor[static_cast<std::size_t>(themeIndex)];
    // A sprite named for this theme wins over picture. With neither set, pic is null and the
    // elements keep their sprites.
    const std::string* pic = !named.empty() ? &named : picture.empty() ? nullptr : theme.picture(picture);
    const Colour& c = colours[static_cast<std::size_t>(themeIndex)];
    plat::Color tint = c.kind == Tint::Text ? textColour : c.kind == Tint::Accent ? theme.accentColor : c.fixed;
    // Scales the colour's own alpha: 0.5 with a rule alpha of 0.4 gives 0.2. tint is a local copy,
    // so applying the rule again does not compound the scaling.
    tint.a *= alpha;
    // Under Keep no colour is written at all, so alpha has no effect for that theme.
    const bool recolour = c.kind != Tint::Keep;
    for (const auto& img : images)
        if (img) {
            if (pic) img->SetSprite(*pic);
            if (recolour) img->color = tint;
        }
    for (const auto& sr : sprites)
        if (sr) {
            if (pic) sr->SetSprite(*pic);
            if (recolour) sr->color = tint;
        }
    if (recolour)
        for (const auto& t : texts)
            if (t) t->color = tint;
}

// Unknown keys are errors, so a misspelt key is reported instead of ignored. On false, out may
// already hold the keys read before the fault.
bool ThemeStyleRule::readScene(const nlohmann::json& j, ThemeStyleRule& out, plat::FieldResolver& r, std::string& err) {
    if (!j.is_object()) return err = "a style rule is an object", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key.rfind('#', 0) == 0) continue;  // a comment
        if (key == "images") {
            if (!plat::readField(v, out.images, r, err)) return false;
        } else if (key == "sprites") {
            if (!plat::readField(v, out.sprites, r, err)) return false;
        } else if (key == "texts") {
            if (!plat::readField(v, out.texts, r, err)) return false;
        } else if (key == "picture") {
            if (!v.is_string()) return err = "\"picture\" names a field of the theme's sprite set", false;
            out.picture = v.get<std::string>();
            // Only the field name is being checked, so an empty temporary Themes is enough. The
            // returned pointer is tested for null and not kept, as it dies with the temporary.
            if (!Themes{}.picture(out.picture)) return err = "no theme picture is called \"" + out.picture + "\"", false;
        } else if (key == "sprite") {
            if (v.is_string()) {
                out.spriteFor.fill(v.get<std::string>());
            } else if (v.is_object()) {
                // Slots not named here stay as they were. {"Classic": "Classic/1", "Blue": "1_6"}
                // fills slots 0 and 3, while Dark and Light go by picture.
                for (auto t = v.begin(); t != v.end(); ++t) {
                    const int i = ThemeIndex(t.key());
                    if (i < 0) return err = "no theme is called \"" + t.key() + "\"", false;
                    if (!t.value().is_string()) return err = "\"sprite\" names a sprite", false;
                    out.spriteFor[static_cast<std::size_t>(i)] = t.value().get<std::string>();
                }
            } else {
                return err = "\"sprite\" names a sprite, for every theme or per theme", false;
            }
        } else if (key == "alpha") {
            if (!v.is_number()) return err = "\"alpha\" is a number", false;
            out.alpha = v.get<float>();
        } else if (key == "color") {
            if (v.is_object()) {
                for (auto t = v.begin(); t != v.end(); ++t) {
                    const int i = ThemeIndex(t.key());
                    if (i < 0) return err = "no theme is called \"" + t.key() + "\"", false;
                    if (!readColour(t.value(), out.colours[static_cast<std::size_t>(i)], err)) return false;
                }
            } else {
                Colour all;
                if (!readColour(v, all, err)) return false;
                out.colours.fill(all);
            }
        } else {
            return err = "unknown key \"" + key + "\" in a style rule", false;
        }
    }
    return true;
}
