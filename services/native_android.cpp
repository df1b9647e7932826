/*
 * Passes the given text through plainText, keeps the result in toastText and shows it as a long
 * toast; callers fetch the component through Instance, which can return null, so they test it
 * first.
 */
#include "services/native_android.h"

#include "platform/device/toasts.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/plain_text.h"

NativeAndroid* NativeAndroid::Instance() {
    NativeAndroid* n = instance_.get();
    if (!n) plat::Log::Error("NativeAndroid: no toast component in the scene");
    return n;
}

void NativeAndroid::Describe(plat::TypeBuilder<NativeAndroid>& t) { t.field("toastText", &NativeAndroid::toastText); }

void NativeAndroid::OnShowToastClicked(std::string_view toastMessage) {
    toastText = plat::plainText(toastMessage);
    plat::Toasts::ShowLong(toastText);
}
