/*
 * Passes presses of two mode buttons on to a list of subscribers, with one registered instance
 * reachable through inst. Awake claims inst or destroys the duplicate's object.
 */
#include "themes/vantrel_theme_manager.h"

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"

namespace vantrel {

void ThemeManager::Describe(plat::TypeBuilder<ThemeManager>& t) {
    t.field("Dark", &ThemeManager::Dark).field("Light", &ThemeManager::Light);
}

void ThemeManager::Awake() {
    if (inst && inst.get() != this) {
        if (plat::World* world = plat::World::current()) world->Destroy(gameObject());
        return;
    }
    inst = plat::Ref<ThemeManager>(this);
}

void ThemeManager::Start() {
    // The handlers hold a Ref instead of this, so a press after the manager is gone finds null and
    // does nothing.
    const plat::Ref<ThemeManager> self(this);
    if (Dark)
        Dark->AddListener([self] {
            if (ThemeManager* m = self.get()) m->Send(Mode::Dark);
        });
    if (Light)
        Light->AddListener([self] {
            if (ThemeManager* m = self.get()) m->Send(Mode::Light);
        });
}

void ThemeManager::Send(Mode mode) {
    // A subscriber may subscribe others; go by index over the ones there now.
    const std::size_t n = ThemeChange.size();
    // With n at 3, a fourth subscriber added during the loop first hears the next Send.
    for (std::size_t k = 0; k < n; ++k) ThemeChange[k](mode);
}

void ThemeManager::OnDestroy() {
    // A destroyed duplicate must not clear the first instance's registration.
    if (inst.getUnchecked() == this) inst.reset();
}

}  // namespace vantrel
