/*
 * Hands each call to the shared AdNetwork together with the slot it made for this object; the
 * destructor goes through Destroy(), like an explicit call.
 */
#include "platform/online/ad_rewarded.h"

#include "platform/online/ad_network.h"

namespace plat {

RewardedAd::RewardedAd(std::string unitId) : slot_(AdNetwork::get().makeSlot(AdFormat::Rewarded, std::move(unitId))) {}
RewardedAd::~RewardedAd() { Destroy(); }
void RewardedAd::LoadAd(const AdRequest& request) { AdNetwork::get().load(slot_, request); }
void RewardedAd::Show() { AdNetwork::get().show(slot_); }
void RewardedAd::Destroy() { AdNetwork::get().destroy(slot_); }

}  // namespace plat
