/*
 * Loads a theme's sprite names and colours from JSON and looks up a sprite name by its field name.
 * One table pairs each JSON key with a pointer to its member; loading, lookup and the name list
 * all walk it, so a new picture field needs a row there to be seen by them. For a scene, the theme
 * name becomes a path, the file is read and parsed, and the values are checked before they replace
 * the old ones. A failure at any step comes back as false with err set.
 */
#include "themes/themes_asset.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/assets.h"
#include "platform/engine/field_value.h"
#include "platform/engine/json_read.h"
#include "platform/store/atomic_file.h"

namespace {

using Member = std::string Themes::*;

// Every picture field in the order the theme files list them.
const std::array<std::pair<const char*, Member>, 45> kPictures{{
    {"backgroundImage", &Themes::backgroundImage},
    {"left_bg_Image", &Themes::left_bg_Image},
    {"right_bg_image", &Themes::right_bg_image},
    {"gameNameImage", &Themes::gameNameImage},
    {"cupIcon", &Themes::cupIcon},
    {"playButtonImage", &Themes::playButtonImage},
    {"themeButtonImage", &Themes::themeButtonImage},
    {"rateButtonImage", &Themes::rateButtonImage},
    {"setttingButtonImage", &Themes::setttingButtonImage},
    {"closeButtonImage", &Themes::closeButtonImage},
    {"soundOnImage", &Themes::soundOnImage},
    {"soundOffImage", &Themes::soundOffImage},
    {"musicOnImage", &Themes::musicOnImage},
    {"MusicOffImage", &Themes::MusicOffImage},
    {"vibOnImage", &Themes::vibOnImage},
    {"vibOffImage", &Themes::vibOffImage},
    {"pasueButtonImage", &Themes::pasueButtonImage},
    {"left_Bg_Image_G", &Themes::left_Bg_Image_G},
    {"right_Bg_Image_G", &Themes::right_Bg_Image_G},
    {"HomeButtonImage", &Themes::HomeButtonImage},
    {"restartButtonImage", &Themes::restartButtonImage},
    {"resumeButtonImage", &Themes::resumeButtonImage},
    {"skinButtonImage", &Themes::skinButtonImage},
    {"lineImage", &Themes::lineImage},
    {"starImage", &Themes::starImage},
    {"shareButtonImage", &Themes::shareButtonImage},
    {"homeButtonImage_2", &Themes::homeButtonImage_2},
    {"rateButtonImage_2", &Themes::rateButtonImage_2},
    {"restartButtonImage_2", &Themes::restartButtonImage_2},
    {"skinButtonImage_2", &Themes::skinButtonImage_2},
    {"i_ButtonImage", &Themes::i_ButtonImage},
    {"boardBackgroundImage", &Themes::boardBackgroundImage},
    {"homeButtonImage", &Themes::homeButtonImage},
    {"confirmButtonImage", &Themes::confirmButtonImage},
    {"borderImage", &Themes::borderImage},
    {"backButtonImage", &Themes::backButtonImage},
    {"superBlockImage", &Themes::superBlockImage},
    {"watchVideoButtonImage", &Themes::watchVideoButtonImage},
    {"webSiteImage", &Themes::webSiteImage},
    {"shareImage", &Themes::shareImage},
    {"privacyPoliceImage", &Themes::privacyPoliceImage},
    {"rotateButtonImage", &Themes::rotateButtonImage},
    {"rotateBlockImage", &Themes::rotateBlockImage},
    {"rotateADSButtonImage", &Themes::rotateADSButtonImage},
    {"reviveButtonImage", &Themes::reviveButtonImage},
}};

// An absent key counts as success and leaves out untouched. The parser's message goes into why
// first, so that err can name the key in front of it.
bool readColour(const nlohmann::json& j, const char* key, plat::Color& out, std::string& err) {
    if (!j.contains(key)) return true;  // optional: the theme keeps its default
    std::string why;
    if (!plat::readColor(j[key], out, why)) return err = std::string("\"") + key + "\": " + why, false;
    return true;
}

}  // namespace

// The pointer leads into this object, so it must not outlive it. A known field with an empty
// sprite name still gives a non-null pointer; null means only that the name is unknown. Case
// matters: HomeButtonImage and homeButtonImage are different fields.
const std::string* Themes::picture(std::string_view field) const {
    for (const auto& [n, m] : kPictures)
        if (field == n) return &(this->*m);
    return nullptr;
}

// The views point at the string literals in kPictures, so they stay valid after the vector is
// gone.
std::vector<std::string_view> Themes::PictureNames() {
    std::vector<std::string_view> names;
    names.reserve(kPictures.size());
    for (const auto& entry : kPictures) names.emplace_back(entry.first);
    return names;
}

bool Themes::LoadJson(const nlohmann::json& j, std::string& err) {
    // The order of these tests matters: j["fields"] on a const object requires the key to exist,
    // so contains must come first.
    if (!j.is_object() || !j.contains("fields") || !j["fields"].is_object()) return err = "no \"fields\" object", false;
    // Read into a copy first, so a fault half-way leaves this theme as it was.
    Themes t = *this;
    const nlohmann::json& f = j["fields"];
    for (const auto& [n, m] : kPictures) {
        // Every picture key is required, even where the theme has no picture; such a theme writes
        // an empty string. Extra keys under "fields" are ignored.
        if (!f.contains(n)) return err = std::string("missing picture \"") + n + "\"", false;
        if (!f[n].is_string()) return err = std::string("picture \"") + n + "\" is not a text", false;
        t.*m = f[n].get<std::string>();
    }
    // The name is optional, and one that is not a string is skipped without an error.
    if (j.contains("name") && j["name"].is_string()) t.name = j["name"].get<std::string>();
    if (j.contains("backgroundImagePlain")) {
        if (!j["backgroundImagePlain"].is_string()) return err = "\"backgroundImagePlain\" is not a text", false;
        t.backgroundImagePlain = j["backgroundImagePlain"].get<std::string>();
    }
    // The colours sit at the top level, beside "fields". Evaluation stops at the first bad one, so
    // err describes that one.
    if (!readColour(j, "textColor", t.textColor, err) || !readColour(j, "backgroundColor", t.backgroundColor, err) ||
        !readColour(j, "accentColor", t.accentColor, err))
        return false;
    *this = std::move(t);
    return true;
}

bool Themes::LoadFile(const std::string& path, std::string& err) {
    std::string text;
    if (!plat::readFile(path, text, 1u << 18)) return err = "cannot read " + path, false;
    nlohmann::json j;
    std::string why;
    if (!plat::parseJson(text, j, why)) return err = path + " is not JSON (" + why + ")", false;
    // LoadJson's message is read back out of err and the path put before it, giving a text such
    // as: path: missing picture "cupIcon". The right side is built in full before err is
    // overwritten.
    if (!LoadJson(j, err)) return err = path + ": " + err, false;
    return true;
}

std::string Themes::PathFor(std::string_view themeName) { return plat::Assets::path("themes/" + std::string(themeName) + ".json"); }

bool Themes::readScene(const nlohmann::json& j, Themes& out, plat::FieldResolver&, std::string& err) {
    if (!j.is_string()) return err = "expected a theme name", false;
    const std::string name = j.get<std::string>();
    if (!out.LoadFile(PathFor(name), err)) return false;
    // A name given inside the file wins; the scene's name fills in only when the theme has none.
    if (out.name.empty()) out.name = name;
    return true;
}
