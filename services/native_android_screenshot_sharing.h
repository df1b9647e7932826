#pragma once
// A share button: the press captures the screen once the frame is drawn, writes it as
// "Plenquoru.png" to the cache folder and hands it, with an invitation, to the share sheet. What
// it shares is fixed per button in the scene.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace plat {
class Button;
template <class T>
class TypeBuilder;
}  // namespace plat

enum class ShareMedia : int { General = 0, Whatsapp = 1, Invite = 2 };

class NativeAndroidScreenshotSharing : public plat::Component {
public:
    static constexpr const char* kWhatsappPackage = "com.whatsapp";

    ShareMedia shareOn = ShareMedia::General;
    plat::Ref<plat::Button> shareButton;
    std::string shareSubject;
    std::string shareMessage;
    std::string screenshotName;

    static void Describe(plat::TypeBuilder<NativeAndroidScreenshotSharing>& t);

    // What the button's press does.
    void ShareOnPress();

protected:
    void Start() override;

private:
    plat::Routine TakeScreenshotAndShare();
};
