#pragma once
// The banner at the bottom of every screen. Requested once when the ad manager starts; shown by
// the network as soon as it loads. The player's stored size choice applies to the next banner:
// when the pause menu or a theme asks to show the banner and the choice differs from the one on
// screen, a banner of the chosen size is requested in its place.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/online/ad_types.h"

namespace plat {
class BannerView;
template <class T>
class TypeBuilder;
}  // namespace plat

namespace vantrel {

class Banner : public plat::Component {
public:
    std::string adUnitId;
    std::unique_ptr<plat::BannerView> bannerView;

    void Show();
    void Hide();
    void RequestBanner();
    // The size the stored choice asks for: "bannerSize" 0 is the standard size, or the adaptive
    // full width when "banner_ad" is not 1; 1 is 250x250; 2 the smart full width.
    static plat::AdSize ChosenSize();
    // The player picked a size: applied at once when no banner is on screen, else at the next Show.
    void SizeChosen();

    static void Describe(plat::TypeBuilder<Banner>& t);
    Banner();
    ~Banner() override;

protected:
    void Start() override { RequestBanner(); }

private:
    int requestedChoice_ = -1;
};

}  // namespace vantrel
