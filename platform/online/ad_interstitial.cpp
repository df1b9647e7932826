/*
 * Forwards the advert's calls to the shared AdNetwork, all acting on the slot made in the
 * constructor.
 */
#include "platform/online/ad_interstitial.h"

#include "platform/online/ad_network.h"

namespace plat {

InterstitialAd::InterstitialAd(std::string unitId)
    : slot_(AdNetwork::get().makeSlot(AdFormat::Interstitial, std::move(unitId))) {}
InterstitialAd::~InterstitialAd() { Destroy(); }
void InterstitialAd::LoadAd(const AdRequest& request) { AdNetwork::get().load(slot_, request); }
void InterstitialAd::Show() { AdNetwork::get().show(slot_); }
// Runs again from the destructor, even after an explicit call.
void InterstitialAd::Destroy() { AdNetwork::get().destroy(slot_); }

}  // namespace plat
