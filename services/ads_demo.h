#pragma once
// A self-contained sample of the ad network: banner, interstitial and a rewarded video, all on the
// published test units and with a richer request. The game never calls it and the scene does not
// carry it; it is kept as a working example for whoever wires a new placement.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/online/ad_types.h"

namespace plat {
class BannerView;
class InterstitialAd;
class RewardedAd;
template <class T>
class TypeBuilder;
}  // namespace plat

class AdsDemo : public plat::Component {
public:
    static inline plat::Ref<AdsDemo> Instance;

    std::unique_ptr<plat::BannerView> bannerView;
    std::unique_ptr<plat::InterstitialAd> interstitial;
    std::unique_ptr<plat::RewardedAd> rewardedAd;

    static plat::AdRequest CreateAdRequest();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();

    static void Describe(plat::TypeBuilder<AdsDemo>& t);
    AdsDemo();
    ~AdsDemo() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
