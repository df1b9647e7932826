/*
 * Keeps one ad manager registered in inst, through which the ad components on its object are
 * reached. The first copy looks up those components in Awake and initialises the ad network in
 * Start. A later copy passes its scene references to the first, then goes inactive and is
 * destroyed.
 */
#include "services/adv_manager.h"

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/online/ad_network.h"
#include "services/banner.h"
#include "services/interstitial.h"
#include "services/native_ads.h"
#include "services/reward.h"

void AdvManager::Describe(plat::TypeBuilder<AdvManager>& t) { t.field("isTestMode", &AdvManager::isTestMode); }

void AdvManager::Awake() {
    if (AdvManager* first = inst.get(); first && first != this) {
        // A reload built this copy; the first keeps its adverts and takes this scene's places.
        if (vantrel::Reward* mine = gameObject()->GetComponent<vantrel::Reward>(); mine && first->Reward)
            first->Reward->touchActive = mine->touchActive;
        if (NativeADS* mine = gameObject()->GetComponent<NativeADS>(); mine && first->Native)
            first->Native->adoptPanel(*mine);
        // Off at once, so none of this copy's components starts a request before it goes.
        gameObject()->SetActive(false);
        plat::World::current()->Destroy(gameObject());
        return;
    }
    inst = plat::Ref<AdvManager>(this);
    // A component that is not attached leaves its reference empty, which is why the hand-over
    // above tests the first copy's Reward and Native before using them.
    Banner = plat::Ref<vantrel::Banner>(gameObject()->GetComponent<vantrel::Banner>());
    Interstitial = plat::Ref<vantrel::Interstitial>(gameObject()->GetComponent<vantrel::Interstitial>());
    Reward = plat::Ref<vantrel::Reward>(gameObject()->GetComponent<vantrel::Reward>());
    Native = plat::Ref<NativeADS>(gameObject()->GetComponent<NativeADS>());
}

void AdvManager::Start() {
    plat::AdNetwork::get().Initialize([](const plat::AdInitStatus&) {});
}

void AdvManager::OnDestroy() {
    // A duplicate is not the registered copy, so its destruction leaves inst alone.
    if (inst.getUnchecked() == this) inst.reset();
}

// The mode picks one whole map and there is no fallback to the other: a placement missing from it
// gives an empty string.
std::string AdvManager::unitFor(const char* placement) const {
    const plat::AdSettings& s = plat::AdNetwork::get().settings();
    const auto& units = isTestMode ? s.testUnits : s.units;
    auto it = units.find(placement);
    return it == units.end() ? std::string() : it->second;
}
