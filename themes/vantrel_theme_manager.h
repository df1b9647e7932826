#pragma once
// The light/dark mode switch: its two buttons send a mode to every Theme component that
// subscribed. One per scene; a second one destroys itself.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "themes/theme.h"

namespace plat {
class Button;
}

namespace vantrel {

class ThemeManager : public plat::Component {
public:
    static inline plat::Ref<ThemeManager> inst;

    // ---- Set up in the scene ----
    plat::Ref<plat::Button> Dark;
    plat::Ref<plat::Button> Light;

    // Subscribers, each told the mode a button sends.
    std::vector<std::function<void(Mode)>> ThemeChange;
    void Send(Mode mode);

    static void Describe(plat::TypeBuilder<ThemeManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace vantrel
