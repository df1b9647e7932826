#pragma once
// A native advert: its parts (icon, headline, advertiser, call to action and the small
// ad-choices mark) are handed to the game, which lays them out in a panel of its own. The game
// registers the objects that show each part; a press on the registered call to action is a
// click on the advert.
#include <memory>
#include <string>

#include "platform/engine/ref.h"
#include "platform/online/ad_slot.h"

namespace plat {

class Object;
struct HouseCreative;

class NativeAd {
public:
    // Sprites by name, texts already plain.
    const std::string& GetIconSprite() const { return icon_; }
    const std::string& GetAdChoicesLogoSprite() const { return adChoices_; }
    const std::string& GetHeadlineText() const { return headline_; }
    const std::string& GetCallToActionText() const { return callToAction_; }
    const std::string& GetAdvertiserText() const { return advertiser_; }
    bool test() const { return test_; }

    bool RegisterIconImageGameObject(Object* o) { return keep(icon, o); }
    bool RegisterAdChoicesLogoGameObject(Object* o) { return keep(choices, o); }
    bool RegisterHeadlineTextGameObject(Object* o) { return keep(headline, o); }
    bool RegisterCallToActionGameObject(Object* o);
    bool RegisterAdvertiserTextGameObject(Object* o) { return keep(advertiser, o); }
    // The object registered for a part, or null.
    Object* registered(int part) const { return part >= 0 && part < kParts ? views_[part].get() : nullptr; }

    static std::shared_ptr<NativeAd> fromCreative(const HouseCreative& c, bool test, const std::shared_ptr<AdSlot>& from);

    enum Part { icon, choices, headline, callToAction, advertiser, kParts };

private:
    bool keep(int part, Object* o);
    std::string icon_, adChoices_, headline_, callToAction_, advertiser_;
    bool test_ = false;
    std::weak_ptr<AdSlot> slot_;
    Ref<Object> views_[kParts];
};

class NativeAdLoader {
public:
    explicit NativeAdLoader(std::string unitId);
    ~NativeAdLoader();
    NativeAdLoader(const NativeAdLoader&) = delete;
    NativeAdLoader& operator=(const NativeAdLoader&) = delete;

    // nativeLoaded and failedToLoad are the answers a loader gives.
    AdEvents& events() { return slot_->events; }
    void LoadAd(const AdRequest& request);
    const std::string& unitId() const { return slot_->unitId; }

private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace plat
