/*
 * Forwards banner calls to the shared AdNetwork, passing the slot that holds this view's state.
 */
#include "platform/online/ad_banner.h"

#include "platform/online/ad_network.h"
#include "platform/online/ad_types.h"

namespace plat {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : slot_(AdNetwork::get().makeSlot(AdFormat::Banner, std::move(unitId))) {
    // visible is set before any load, so visible() turns true once the slot's state becomes
    // Loaded.
    slot_->size = size;
    slot_->position = position;
    slot_->visible = true;
}
BannerView::~BannerView() { Destroy(); }
void BannerView::LoadAd(const AdRequest& request) { AdNetwork::get().load(slot_, request); }
void BannerView::Show() { AdNetwork::get().setBannerVisible(slot_, true); }
void BannerView::Hide() { AdNetwork::get().setBannerVisible(slot_, false); }
// The slot pointer is kept, so the getters still work afterwards and the destructor passes the
// same slot again.
void BannerView::Destroy() { AdNetwork::get().destroy(slot_); }
float BannerView::GetHeightInPixels() const { return slot_->size.pixels(adWindowSize()).h; }
float BannerView::GetWidthInPixels() const { return slot_->size.pixels(adWindowSize()).w; }

}  // namespace plat
