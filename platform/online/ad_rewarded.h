#pragma once
// A rewarded video: loaded once, shown once. Watched to the end it earns its reward and then
// closes; closed early it only closes. Its answers arrive through events() on later frames.
#include <memory>
#include <string>

#include "platform/online/ad_slot.h"

namespace plat {

class RewardedAd {
public:
    explicit RewardedAd(std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    AdEvents& events() { return slot_->events; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return slot_->state == AdSlot::State::Loaded; }
    bool IsLoading() const { return slot_->state == AdSlot::State::Loading; }
    void Show();
    // Nothing more is heard from it; a video on screen goes away.
    void Destroy();
    const std::string& unitId() const { return slot_->unitId; }

private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace plat
