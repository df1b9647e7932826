/*
 * Waits for a tuning switch, loads a native ad and fills a panel with it. The loader's callback
 * only stores the ad and raises nativeLoaded; Update sees the flag and calls show, which lowers
 * it, fills the widgets, registers their objects with the ad and opens the panel. adoptPanel
 * raises the flag again when a reloaded scene supplies new widgets, so the stored ad is shown
 * there without another request.
 */
#include "services/native_ads.h"

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/plain_text.h"
#include "platform/engine/set_active.h"
#include "platform/online/ad_native.h"
#include "platform/online/ad_network.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/adv_manager.h"
#include "services/tuning.h"

NativeADS::NativeADS() = default;
NativeADS::~NativeADS() = default;

void NativeADS::Describe(plat::TypeBuilder<NativeADS>& t) {
    t.field("idNative", &NativeADS::idNative)
        .field("adNativePanel", &NativeADS::adNativePanel)
        .field("adIcon", &NativeADS::adIcon)
        .field("adChoices", &NativeADS::adChoices)
        .field("adHeadline", &NativeADS::adHeadline)
        .field("adCallToAction", &NativeADS::adCallToAction)
        .field("adAdvertiser", &NativeADS::adAdvertiser)
        .op("RequestNativeAd", &NativeADS::RequestNativeAd);
}

// Takes over the scene references only; the loader, the ad and the unit id stay this component's
// own. An empty reference in the new panel replaces an old one too, and show copes with it.
void NativeADS::adoptPanel(const NativeADS& fresh) {
    adNativePanel = fresh.adNativePanel;
    adIcon = fresh.adIcon;
    adChoices = fresh.adChoices;
    adHeadline = fresh.adHeadline;
    adCallToAction = fresh.adCallToAction;
    adAdvertiser = fresh.adAdvertiser;
    // The new scene's panel shows the advert already delivered.
    if (adNative) nativeLoaded = true;
}

void NativeADS::Start() { StartCoroutine(WaitForNativeSwitch()); }

plat::Routine NativeADS::WaitForNativeSwitch() {
    // The request waits here until the switch reads 1; if it never does, no ad is requested.
    co_await plat::WaitUntil([] { return tuning::nativeAd() == 1; });
    RequestNativeAd();
}

void NativeADS::RequestNativeAd() {
    // The native unit has no test-mode twin.
    if (idNative.empty()) {
        const auto& units = plat::AdNetwork::get().settings().units;
        // An id set in the scene takes precedence, and one found here is kept for later requests.
        if (auto it = units.find("native"); it != units.end()) idNative = it->second;
    }
    // Only the loader is replaced: an ad delivered earlier stays in adNative until the new one
    // arrives.
    loader_.reset();
    loader_ = std::make_unique<plat::NativeAdLoader>(idNative);
    const plat::Ref<NativeADS> self(this);
    loader_->events().nativeLoaded = [self](std::shared_ptr<plat::NativeAd> ad) {
        NativeADS* n = self.get();
        if (!n) return;
        n->adNative = std::move(ad);
        n->nativeLoaded = true;
        plat::Log::Info("Native is Loaded");
    };
    loader_->events().failedToLoad = [self](const std::string& m) {
        const std::string line = "Native Ad Failed to Load: " + plat::plainText(m);
        plat::Log::Info(line);
        if (NativeADS* n = self.get(); n && n->adHeadline) n->adHeadline->setText(plat::plainText(line));
    };
    loader_->LoadAd({});
}

void NativeADS::Update() {
    // The switch is tested again because it may have changed since the request; the flag then
    // stays raised, and the ad appears once the switch reads 1.
    if (nativeLoaded && adNative && tuning::nativeAd() == 1) show();
}

void NativeADS::show() {
    // Lowered so that one delivery fills the panel once instead of on every update.
    nativeLoaded = false;
    plat::NativeAd& ad = *adNative;
    if (adIcon) adIcon->SetSprite(ad.GetIconSprite());
    if (adChoices) adChoices->SetSprite(ad.GetAdChoicesLogoSprite());
    if (adHeadline) adHeadline->setText(ad.GetHeadlineText());
    if (adAdvertiser) adAdvertiser->setText(ad.GetAdvertiserText());
    if (adCallToAction) adCallToAction->setText(ad.GetCallToActionText());
    // Gives null for a widget left out of the scene instead of dereferencing the empty reference.
    auto objectOf = [](const auto& ref) { return ref ? ref->gameObject() : nullptr; };
    ad.RegisterIconImageGameObject(objectOf(adIcon));
    ad.RegisterAdChoicesLogoGameObject(objectOf(adChoices));
    ad.RegisterHeadlineTextGameObject(objectOf(adHeadline));
    // The call to action's button is the label's parent, the pill the player presses.
    plat::Object* cta = objectOf(adCallToAction);
    // A label without a parent is registered itself.
    ad.RegisterCallToActionGameObject(cta && cta->parent() ? cta->parent() : cta);
    ad.RegisterAdvertiserTextGameObject(objectOf(adAdvertiser));
    // Opened last, when the widgets already carry this ad's content.
    plat::SetActive(adNativePanel, true);
}
