/*
 * Turns a button press into a shared screenshot or a text invitation. Start connects ShareOnPress
 * to the Button on the same object, and each press logs an event and starts a coroutine. The
 * coroutine waits for the frame to end, captures the screen and then lets shareOn decide what goes
 * to the share sheet.
 */
#include "services/native_android_screenshot_sharing.h"

#include "platform/device/settings.h"
#include "platform/device/share_sheet.h"
#include "platform/engine/application.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "game/service_seams.h"

void NativeAndroidScreenshotSharing::Describe(plat::TypeBuilder<NativeAndroidScreenshotSharing>& t) {
    t.field("shareOn", &NativeAndroidScreenshotSharing::shareOn)
        .field("shareSubject", &NativeAndroidScreenshotSharing::shareSubject)
        .op("ShareOnPress", &NativeAndroidScreenshotSharing::ShareOnPress);
}

void NativeAndroidScreenshotSharing::Start() {
    shareButton = plat::Ref<plat::Button>(gameObject()->GetComponent<plat::Button>());
    if (!shareButton) return;
    const plat::Ref<NativeAndroidScreenshotSharing> self(this);
    // The listener holds a Ref and looks it up at each press, so a press after this component is
    // gone does nothing.
    shareButton->AddListener([self] {
        if (NativeAndroidScreenshotSharing* s = self.get()) s->ShareOnPress();
    });
}

void NativeAndroidScreenshotSharing::ShareOnPress() {
    shell_services::LogEvent("GameShared");
    StartCoroutine(TakeScreenshotAndShare());
}

plat::Routine NativeAndroidScreenshotSharing::TakeScreenshotAndShare() {
    const plat::AppSettings& settings = plat::AppSettings::current();
    screenshotName = "Plenquoru.png";
    shareMessage = "I Want to Play " + settings.productName +
                   " With You! Please Install From \nAndroid:  \nStart Game.\nBelieve me This is Awesome Game!";
    // The picture must show this frame whole, so the frame is drawn even where nothing moved.
    plat::Application::requestRender();
    // Capturing before this wait would come ahead of the frame requested just above.
    co_await plat::WaitForEndOfFrame{};

    const std::string path = plat::ShareSheet::captureScreen(screenshotName);
    switch (shareOn) {
        case ShareMedia::General:
            plat::ShareSheet::share({path, shareSubject, settings.storePageUrl(), ""});
            break;
        case ShareMedia::Whatsapp:
            // Where the package is not installed, the press ends here without opening a share
            // sheet.
            if (plat::ShareSheet::isAppInstalled(kWhatsappPackage))
                plat::ShareSheet::share({path, "", shareMessage, kWhatsappPackage});
            break;
        case ShareMedia::Invite:
            // The invitation is text alone, so the path stays empty; the scene's own shareSubject
            // is overwritten from here on.
            shareSubject = "Invitation for " + settings.productName + " :";
            shareMessage = "Let's play together! Use my referrer Code: \n& Download from :-";
            plat::ShareSheet::share({"", shareSubject, shareMessage, ""});
            break;
    }
}
