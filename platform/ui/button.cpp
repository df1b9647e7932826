#include "platform/ui/button.h"

namespace plat {

void Button::Click() {
    if (!interactable) return;
    // Copies: a listener may change the lists (or destroy this button).
    const auto listeners = onClick;
    const auto code = codeListeners;
    for (const auto& l : listeners) l.invoke();
    for (const auto& f : code) f();
}

}  // namespace plat
