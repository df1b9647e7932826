/*
 * Keeps one full-screen ad in hand: requested at start, shown when _showInterStitial finds it
 * loaded, and requested again once closed. The loading and loaded states of the shared pointer
 * decide which path a call takes.
 */
#include "services/interstitial.h"

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/plain_text.h"
#include "platform/online/ad_interstitial.h"
#include "game/service_seams.h"
#include "services/adv_manager.h"

namespace vantrel {

Interstitial::Interstitial() = default;
Interstitial::~Interstitial() = default;

void Interstitial::Describe(plat::TypeBuilder<Interstitial>& t) { t.field("adUnitId", &Interstitial::adUnitId); }

void Interstitial::RequestInterstitial() {
    // A load in progress is left to finish, since the reset below would throw it away; repeated
    // calls meanwhile start nothing new.
    if (interstitial && interstitial->IsLoading()) return;
    if (AdvManager* m = AdvManager::inst.get()) {
        std::string unit = m->unitFor("interstitial");
        // An empty unit leaves the id from the scene or an earlier request in place.
        if (!unit.empty()) adUnitId = unit;
    }
    interstitial.reset();
    interstitial = std::make_unique<plat::InterstitialAd>(adUnitId);
    plat::AdEvents& e = interstitial->events();
    const plat::Ref<Interstitial> self(this);
    e.loaded = [] { plat::Log::Info("HandleAdLoaded event received"); };
    e.failedToLoad = [](const std::string& m) {
        plat::Log::Info("HandleFailedToReceiveAd event received with message: " + plat::plainText(m));
    };
    e.opening = [] { plat::Log::Info("HandleAdOpened event received"); };
    e.closed = [self] {
        if (Interstitial* i = self.get()) i->RequestInterstitial();
        plat::Log::Info("HandleAdClosed event received");
    };
    e.leavingApplication = [] { plat::Log::Info("HandleAdLeavingApplication event received"); };
    interstitial->LoadAd({});
}

void Interstitial::_showInterStitial() {
    if (interstitial && interstitial->IsLoaded()) {
        // Logged on this branch only, so a call that finds no ad loaded is not counted as shown.
        shell_services::LogEvent("FullscreenAdShown");
        interstitial->Show();
    } else {
        // Also the retry after a failed load, as the failure handler only logs.
        RequestInterstitial();
    }
}

}  // namespace vantrel
