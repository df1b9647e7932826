#pragma once
// One advert as the network keeps it: where it stands, what it will show and who hears of it.
// The game's ad objects (rewarded, interstitial, banner, native loader) each own one; when an
// object goes away its slot is marked destroyed and every answer still queued for it is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/online/ad_types.h"

namespace plat {

class NativeAd;

struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> closed;
    std::function<void(const AdReward&)> earnedReward;
    std::function<void()> leavingApplication;
    std::function<void(std::shared_ptr<NativeAd>)> nativeLoaded;
};

struct AdSlot {
    enum class State { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };

    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    State state = State::Idle;
    AdEvents events;
    std::int64_t loadFrame = 0;
    std::int64_t loadDueNs = 0;
    std::vector<std::string> keywords;  // of the request being loaded
    int creative = -1;                  // index into the settings' house adverts once loaded
    bool test = false;                  // loaded for a published test unit
    // Banners only.
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool visible = false;
};

const char* toString(AdSlot::State s);

}  // namespace plat
