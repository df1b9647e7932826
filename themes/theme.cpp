/*
 * Applies the stored mode once at start, then each mode the switcher sends, to the object's
 * picture or else to its label.
 */
#include "themes/theme.h"

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/color.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "themes/vantrel_theme_manager.h"

const char* ModeName(Mode mode) {
    switch (mode) {
        case Mode::Dark:
            return "Dark";
        case Mode::Light:
            return "Light";
    }
    return "";
}

void Theme::Describe(plat::TypeBuilder<Theme>& tb) { tb.field("t", &Theme::t).field("sprites", &Theme::sprites); }

void Theme::Start() {
    i = plat::Ref<plat::Image>(gameObject()->GetComponent<plat::Image>());
    if (vantrel::ThemeManager* switcher = vantrel::ThemeManager::inst.get()) {
        // The listener stays in the switcher's list, so it holds a Ref and does nothing once that
        // gives null.
        const plat::Ref<Theme> self(this);
        switcher->ThemeChange.push_back([self](Mode mode) {
            if (Theme* th = self.get()) th->ThemeChange(mode);
        });
    }
    ThemeChange(static_cast<Mode>(SelectedTheme.get()));
}

void Theme::ThemeChange(Mode mode) {
    plat::Log::Info(std::string("Current Theme: ") + ModeName(mode));
    if (mode != Mode::Dark && mode != Mode::Light) return;  // a stored value outside the two
    const std::size_t index = mode == Mode::Dark ? 0 : 1;
    // The picture wins: a Theme with both an image and a label leaves the label alone.
    if (i) {
        // The list comes from the scene and may hold fewer than two names.
        if (index < sprites.size()) i->SetSprite(sprites[index]);
    } else if (t) {
        t->color = mode == Mode::Dark ? plat::Color::white() : plat::Color{0, 0, 0, 1};
    }
}
