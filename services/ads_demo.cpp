/*
 * Runs three ad formats from one object that outlives scene loads. Each request drops the old ad
 * object, builds a new one on a test unit and loads it with the request from CreateAdRequest.
 * Start loads a rewarded ad by itself, whereas the banner and the interstitial wait for an
 * explicit request before their show methods have anything to show. The static Instance holds the
 * first copy, and a later copy destroys its own object.
 */
#include "services/ads_demo.h"

#include "pieces/theme_prefs.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/plain_text.h"
#include "platform/engine/world.h"
#include "platform/online/ad_banner.h"
#include "platform/online/ad_interstitial.h"
#include "platform/online/ad_network.h"
#include "platform/online/ad_rewarded.h"

namespace {
std::string testUnit(const char* placement) {
    const auto& units = plat::AdNetwork::get().settings().testUnits;
    // A placement absent from the settings gives an empty id, which the callers pass on unchanged.
    auto it = units.find(placement);
    return it == units.end() ? std::string() : it->second;
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the ad
// classes, and unique_ptr needs the complete type to delete its object.
AdsDemo::AdsDemo() = default;
AdsDemo::~AdsDemo() = default;

void AdsDemo::Describe(plat::TypeBuilder<AdsDemo>& t) {
    t.op("RequestBanner", &AdsDemo::RequestBanner)
        .op("ShowBanner", &AdsDemo::ShowBanner)
        .op("HideBanner", &AdsDemo::HideBanner)
        .op("ShowInterstitial", &AdsDemo::ShowInterstitial)
        .op("ShowRewardedAd", &AdsDemo::ShowRewardedAd);
}

void AdsDemo::Awake() {
    // The first copy wins; a later one returns before it can overwrite Instance.
    if (AdsDemo* first = Instance.get(); first && first != this) {
        plat::World::current()->Destroy(gameObject());
        return;
    }
    Instance = plat::Ref<AdsDemo>(this);
}

void AdsDemo::Start() {
    plat::World::current()->DontDestroyOnLoad(gameObject());
    CreateAndLoadRewardedAd();
    plat::AdNetwork::get().Initialize([](const plat::AdInitStatus&) {});
}

void AdsDemo::OnDestroy() {
    // Only the registered copy clears the reference, so the end of a duplicate leaves the first
    // one registered.
    if (Instance.getUnchecked() == this) Instance.reset();
}

plat::AdRequest AdsDemo::CreateAdRequest() {
    return plat::AdRequestBuilder()
        .AddTestDevice(plat::kSimulatorTestDevice)
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddTestDevice("FEDCBA9876543210FEDCBA9876543210")
        .AddKeyword("game")
        .SetGender(plat::AdRequest::Gender::Male)
        .SetBirthday("1985-01-01")
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdsDemo::RequestBanner() {
    // Under Classic no banner is requested, and since this returns before the reset, a view from
    // an earlier request is kept.
    if (theme_prefs::CurentThemes_2.get() == "Classic") return;
    // Releases the old view before the new one is built; the assignment alone would have both
    // alive for a moment.
    bannerView.reset();
    bannerView = std::make_unique<plat::BannerView>(testUnit("banner"), plat::AdSize::SmartBanner(), plat::AdPosition::Bottom);
    bannerView->LoadAd(CreateAdRequest());
}

void AdsDemo::ShowBanner() {
    if (!bannerView) return;
    // Under the Classic theme it is hidden and at once shown again: either way it ends up shown.
    if (theme_prefs::CurentThemes_2.get() == "Classic") bannerView->Hide();
    bannerView->Show();
}

void AdsDemo::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsDemo::RequestInterstitial() {
    interstitial.reset();
    interstitial = std::make_unique<plat::InterstitialAd>(testUnit("interstitial"));
    // The handlers are attached before LoadAd at the end, so an event of this load cannot arrive
    // ahead of them.
    plat::AdEvents& e = interstitial->events();
    const plat::Ref<AdsDemo> self(this);
    e.loaded = [] { plat::Log::Info("HandleInterstitialLoaded event received"); };
    e.failedToLoad = [](const std::string& m) {
        plat::Log::Info("HandleInterstitialFailedToLoad event received with message: " + plat::plainText(m));
    };
    e.opening = [] { plat::Log::Info("HandleInterstitialOpened event received"); };
    // Closing starts the next load, so one request keeps the cycle going; the checked reference
    // skips this once the component is gone.
    e.closed = [self] {
        if (AdsDemo* d = self.get()) d->RequestInterstitial();
        plat::Log::Info("HandleInterstitialClosed event received");
    };
    e.leavingApplication = [] { plat::Log::Info("HandleInterstitialLeftApplication event received"); };
    interstitial->LoadAd(CreateAdRequest());
}

void AdsDemo::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        plat::Log::Info("Interstitial is not ready yet");
}

void AdsDemo::CreateAndLoadRewardedAd() {
    plat::Log::Info(">>>>>>>>>>>>>>>>>>>>>>>>>> CreateAndLoadRewardedAd Start >>>>>>>>>>>>>>>>>>>>>>>>>> ");
    rewardedAd.reset();
    rewardedAd = std::make_unique<plat::RewardedAd>(testUnit("rewarded"));
    plat::AdEvents& e = rewardedAd->events();
    e.loaded = [] { plat::Log::Info("HandleRewardedAdLoaded event received"); };
    e.failedToLoad = [](const std::string& m) {
        plat::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + plat::plainText(m));
    };
    e.opening = [] { plat::Log::Info("HandleRewardedAdOpening event received"); };
    e.failedToShow = [](const std::string& m) {
        plat::Log::Info("HandleRewardedAdFailedToShow event received with message: " + plat::plainText(m));
    };
    // Closing only logs here, unlike the interstitial's handler; a new rewarded load is left to
    // ShowRewardedAd.
    e.closed = [] { plat::Log::Info("HandleRewardedAdClosed event received"); };
    rewardedAd->LoadAd(CreateAdRequest());
}

void AdsDemo::ShowRewardedAd() {
    // With nothing loaded this call only starts a load and shows nothing, so it takes a later call
    // to display the ad.
    if (rewardedAd && rewardedAd->IsLoaded())
        rewardedAd->Show();
    else
        CreateAndLoadRewardedAd();
}
