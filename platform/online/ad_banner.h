#pragma once
// A banner view docked at the bottom of the window. Once loaded it shows by itself and
// stays until hidden; while it shows, the game's layout leaves its height free (ReservedArea).
#include <memory>
#include <string>

#include "platform/online/ad_slot.h"

namespace plat {

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvents& events() { return slot_->events; }
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsLoaded() const { return slot_->state == AdSlot::State::Loaded; }
    bool IsLoading() const { return slot_->state == AdSlot::State::Loading; }
    bool visible() const { return slot_->visible && IsLoaded(); }
    const AdSize& size() const { return slot_->size; }
    // In window pixels, for the window as it is now.
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

private:
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace plat
