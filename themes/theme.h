#pragma once
// The light/dark mode of single pictures and labels, independent of the colour theme: a Theme
// component shows one of its two pictures (or colours its label) for the mode the
// vantrel::ThemeManager's buttons send. The mode is never stored; every start shows the one in
// "SelectedTheme" (light when absent).
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/store/prefs.h"

namespace plat {
class Image;
class Text;
}  // namespace plat

enum class Mode : int { Dark = 0, Light = 1 };
const char* ModeName(Mode mode);

class Theme : public plat::Component {
public:
    static inline const plat::PrefInt SelectedTheme{"SelectedTheme", 1};

    // ---- Set up in the scene ----
    plat::Ref<plat::Text> t;
    // Index 0 for Dark, 1 for Light.
    std::vector<std::string> sprites = std::vector<std::string>(2);

    // ---- Taken at start ----
    plat::Ref<plat::Image> i;

    void ThemeChange(Mode mode);

    static void Describe(plat::TypeBuilder<Theme>& tb);

protected:
    void Start() override;
};
