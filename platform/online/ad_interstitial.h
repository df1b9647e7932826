/*
 * Pairs one advert with one slot: the actions go through AdNetwork, while the state queries read
 * the slot directly.
 */
#pragma once
// A full-screen interstitial card: loaded once, shown once, closed by the player.
#include <memory>
#include <string>

#include "platform/online/ad_slot.h"

namespace plat {

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    // Not copyable, because a copy's destructor would destroy the slot the original still uses.
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvents& events() { return slot_->events; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return slot_->state == AdSlot::State::Loaded; }
    bool IsLoading() const { return slot_->state == AdSlot::State::Loading; }
    void Show();
    void Destroy();
    const std::string& unitId() const { return slot_->unitId; }

private:
    // Never reset, so the accessors stay valid after Destroy.
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace plat
