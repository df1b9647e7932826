#pragma once
// A button: a press that is released over it calls its listeners in order. While not
// interactable it shows dimmed and ignores touches (but still catches them).
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/listener.h"

namespace plat {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Listener> onClick;
    // Extra listeners added by code (e.g. the rotate button hooked at start).
    std::vector<std::function<void()>> codeListeners;
    void AddListener(std::function<void()> f) { codeListeners.push_back(std::move(f)); }
    void RemoveAllListeners() { codeListeners.clear(); }

    void Click();
    bool pressed = false;

    static void Describe(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable).field("onClick", &Button::onClick).op("Click", &Button::Click);
    }
};

}  // namespace plat
