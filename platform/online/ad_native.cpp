/*
 * Builds native adverts from house creatives and ties them to the game's own objects. The loader
 * owns a slot for its lifetime; an advert shares the slot it came from, and a press on its
 * registered button reports a click on that slot.
 */
#include "platform/online/ad_native.h"

#include "platform/engine/object.h"
#include "platform/engine/plain_text.h"
#include "platform/online/ad_network.h"
#include "platform/ui/button.h"

namespace plat {

std::shared_ptr<NativeAd> NativeAd::fromCreative(const HouseCreative& c, bool test, const std::shared_ptr<AdSlot>& from) {
    auto ad = std::make_shared<NativeAd>();
    ad->icon_ = c.icon.empty() ? "ui/splash_logo" : c.icon;
    ad->adChoices_ = "ads/ad_choices";
    ad->headline_ = plainText(test ? "Test ad: " + c.headline : c.headline);
    ad->callToAction_ = plainText(c.callToAction);
    ad->advertiser_ = plainText(c.advertiser);
    ad->test_ = test;
    ad->slot_ = from;
    return ad;
}

// Null is refused and leaves the view registered earlier for that part in place.
bool NativeAd::keep(int part, Object* o) {
    if (!o) return false;
    views_[part] = Ref<Object>(o);
    return true;
}

// An object without a Button is still registered and returns true, but gets no click listener.
bool NativeAd::RegisterCallToActionGameObject(Object* o) {
    if (!keep(callToAction, o)) return false;
    if (auto* b = o->GetComponent<Button>()) {
        // The call to action answers for the advert shown on it now, not for earlier ones.
        std::weak_ptr<AdSlot> weak = slot_;
        b->RemoveAllListeners();
        // The weak pointer keeps the button from prolonging the slot's life; once the slot is
        // gone, a press does nothing.
        b->AddListener([weak] {
            if (auto s = weak.lock()) AdNetwork::get().click(s);
        });
    }
    return true;
}

NativeAdLoader::NativeAdLoader(std::string unitId) : slot_(AdNetwork::get().makeSlot(AdFormat::Native, std::move(unitId))) {}
NativeAdLoader::~NativeAdLoader() { AdNetwork::get().destroy(slot_); }
void NativeAdLoader::LoadAd(const AdRequest& request) { AdNetwork::get().load(slot_, request); }

}  // namespace plat
