/*
 * Holds one banner view and replaces it when the size choice has changed. RequestBanner notes in
 * requestedChoice_ the choice it used; Show compares that with GameManager::BannerSize and either
 * requests a new view or reveals the present one. The load events mostly just log.
 */
#include "services/banner.h"

#include <cstdio>

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/plain_text.h"
#include "platform/online/ad_banner.h"
#include "screens/game_manager.h"
#include "services/adv_manager.h"
#include "services/tuning.h"

namespace vantrel {

Banner::Banner() = default;
Banner::~Banner() = default;

void Banner::Describe(plat::TypeBuilder<Banner>& t) { t.field("adUnitId", &Banner::adUnitId); }

plat::AdSize Banner::ChosenSize() {
    switch (static_cast<int>(GameManager::BannerSize)) {
        case 1: return plat::AdSize::MediumRectangle250x250();
        case 2: return plat::AdSize::SmartBanner();
        // Values other than 1 and 2, say a stored 7, are treated like 0.
        default: return tuning::bannerAd() != 1 ? plat::AdSize::FullWidthAdaptive() : plat::AdSize::Standard320x50();
    }
}

void Banner::RequestBanner() {
    if (AdvManager* m = AdvManager::inst.get()) {
        std::string unit = m->unitFor("banner");
        // An empty unit keeps the id already in the field, so a value set in the scene serves as
        // fallback.
        if (!unit.empty()) adUnitId = unit;
    }
    // Without this record Show would see a mismatch on each call and keep replacing the view.
    requestedChoice_ = GameManager::BannerSize;
    bannerView.reset();
    bannerView = std::make_unique<plat::BannerView>(adUnitId, ChosenSize(), plat::AdPosition::Bottom);
    plat::AdEvents& e = bannerView->events();
    const plat::Ref<Banner> self(this);
    e.loaded = [self] {
        plat::Log::Info("HandleAdLoaded event received");
        Banner* b = self.get();
        // The measured size is logged only when the tuning value is not 1, and only while the
        // component and its view still exist.
        if (!b || !b->bannerView || tuning::bannerAd() == 1) return;
        plat::Log::Info("HandleAdLoaded event received");
        char line[96];
        std::snprintf(line, sizeof line, "Ad Height: %.0f, width: %.0f", static_cast<double>(b->bannerView->GetHeightInPixels()),
                      static_cast<double>(b->bannerView->GetWidthInPixels()));
        plat::Log::Info(line);
    };
    e.failedToLoad = [](const std::string& m) {
        plat::Log::Info("HandleFailedToReceiveAd event received with message: " + plat::plainText(m));
    };
    e.opening = [] { plat::Log::Info("HandleAdOpened event received"); };
    e.closed = [] { plat::Log::Info("HandleAdClosed event received"); };
    e.leavingApplication = [] { plat::Log::Info("HandleAdLeavingApplication event received"); };
    bannerView->LoadAd({});
}

void Banner::Show() {
    if (!bannerView) return;
    if (requestedChoice_ != GameManager::BannerSize) return RequestBanner();
    bannerView->Show();
}

void Banner::Hide() {
    if (bannerView) bannerView->Hide();
}

void Banner::SizeChosen() {
    // A visible or loading banner is left for the next Show to replace; a loaded but hidden one is
    // replaced now.
    if (!bannerView || (!bannerView->visible() && !bannerView->IsLoading())) RequestBanner();
}

}  // namespace vantrel
