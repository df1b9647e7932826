/*
 * Each card handler passes a theme name to one routine, which applies the theme, triggers the
 * redraw and raises a pick counter shared by all pickers. Each picker remembers the count it last
 * showed, so Update refreshes its marks only after a pick made elsewhere.
 */
#include "themes/theme_picker.h"

#include "platform/engine/object.h"
#include "themes/theme_manager.h"

namespace {
const char* const kThemes[] = {"Classic", "Dark", "Light", "Blue"};
}

void ThemePicker::Describe(plat::TypeBuilder<ThemePicker>& t) {
    t.field("marks", &ThemePicker::marks)
        .op("PickClassic", &ThemePicker::PickClassic)
        .op("PickDark", &ThemePicker::PickDark)
        .op("PickLight", &ThemePicker::PickLight)
        .op("PickBlue", &ThemePicker::PickBlue);
}

void ThemePicker::PickClassic() { Pick("Classic"); }
void ThemePicker::PickDark() { Pick("Dark"); }
void ThemePicker::PickLight() { Pick("Light"); }
void ThemePicker::PickBlue() { Pick("Blue"); }

void ThemePicker::Pick(const std::string& theme) {
    ThemeManager* manager = ThemeManager::Instance();
    if (!manager) return;  // the manager has said it is missing
    if (theme == "Classic") manager->ClassicThemes();
    else if (theme == "Dark") manager->DarkThemes();
    else if (theme == "Light") manager->LightTheme();
    else manager->Blue_Theme();
    // Runs after the manager call, so the redraw happens with the new theme already applied.
    redrawAll();
    ++picks_;
    ShowChosen();
}

void ThemePicker::ShowChosen() {
    seen_ = picks_;
    const std::string current = ThemeManager::GetCurentTheme();
    // Marks past the fourth are switched off; i < 4 also keeps the kThemes index in range.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (plat::Object* m = marks[i].get()) m->SetActive(i < 4 && current == kThemes[i]);
}
