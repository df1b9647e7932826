/*
 * Shows short toasts from a single component that survives scene loads. Awake registers the first
 * copy and destroys the game object of any later one.
 */
#include "services/toast_message.h"

#include "platform/device/toasts.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/plain_text.h"
#include "platform/engine/world.h"

void ToastMessage::Describe(plat::TypeBuilder<ToastMessage>& t) { t.field("toastString", &ToastMessage::toastString); }

void ToastMessage::Awake() {
    if (ToastMessage* first = Instance.get(); first && first != this) {
        plat::World::current()->Destroy(gameObject());
        return;
    }
    Instance = plat::Ref<ToastMessage>(this);
    plat::World::current()->DontDestroyOnLoad(gameObject());
}

void ToastMessage::OnDestroy() {
    // Only the registered copy clears Instance, so destroying a duplicate leaves the first one
    // reachable.
    if (Instance.getUnchecked() == this) Instance.reset();
}

void ToastMessage::showToastOnUiThread(std::string_view text) {
    toastString = plat::plainText(text);
    plat::Toasts::ShowShort(toastString);
}
