#pragma once
// The native advert: once "native_ad" is 1 it asks for one, and the first frame after one arrives
// it fills the game's own panel (icon, headline, advertiser, call to action, ad-choices mark) and
// shows it. The panel is never hidden again.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace plat {
class Image;
class NativeAd;
class NativeAdLoader;
class Object;
class Text;
template <class T>
class TypeBuilder;
}  // namespace plat

class NativeADS : public plat::Component {
public:
    std::string idNative;
    std::shared_ptr<plat::NativeAd> adNative;
    bool nativeLoaded = false;
    plat::Ref<plat::Object> adNativePanel;
    plat::Ref<plat::Image> adIcon;
    plat::Ref<plat::Image> adChoices;
    plat::Ref<plat::Text> adHeadline;
    plat::Ref<plat::Text> adCallToAction;
    plat::Ref<plat::Text> adAdvertiser;

    void RequestNativeAd();
    // A reload's copy of the ad manager passes this scene's panel to the surviving component.
    void adoptPanel(const NativeADS& fresh);

    static void Describe(plat::TypeBuilder<NativeADS>& t);
    NativeADS();
    ~NativeADS() override;

protected:
    void Start() override;
    void Update() override;

private:
    plat::Routine WaitForNativeSwitch();
    void show();
    std::unique_ptr<plat::NativeAdLoader> loader_;
};
