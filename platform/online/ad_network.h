#pragma once
// Our own ad network. It fills requests with house adverts (the game showing off its themes and
// skins), drawn by the platform over the game and clearly marked as adverts. Every answer (loaded,
// failed, opening, closed, reward...) is queued and handed over on a later frame than the call
// that caused it, on the main thread, at the services' fixed point of the frame (MainThread).
// Fill, load time, failure message and video length come from AdSettings, which a scripted run
// may change as it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/ad_settings.h"
#include "platform/online/ad_slot.h"

namespace plat {

struct AdInitStatus {
    bool ready = true;
    std::string description;
};

class AdNetwork {
public:
    static AdNetwork& get();

    // The completion arrives on a later frame; later calls only add completions.
    void Initialize(std::function<void(const AdInitStatus&)> done);
    bool initialized() const { return initialized_; }

    // Read from the settings on first use.
    AdSettings& settings();
    // Forgets every advert and re-reads the settings: a fresh process, for tests.
    void reset();

    // Work on behalf of the ad objects.
    std::shared_ptr<AdSlot> makeSlot(AdFormat format, std::string unitId);
    void load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request);
    void show(const std::shared_ptr<AdSlot>& slot);
    void destroy(const std::shared_ptr<AdSlot>& slot);
    void setBannerVisible(const std::shared_ptr<AdSlot>& slot, bool on);
    // A call to action pressed: the player leaves for the advertiser's page.
    void click(const std::shared_ptr<AdSlot>& slot);
    const HouseCreative* creativeOf(const AdSlot& slot);

    // The full-screen advert on screen, if any, and the seconds left of a rewarded video.
    std::shared_ptr<AdSlot> fullScreen() const { return fullScreen_.lock(); }
    double videoSecondsLeft() const;
    // Closes the full-screen advert as its close button does (before the end, nothing earned).
    void closeFullScreen();

    std::int64_t loadsStarted(AdFormat f) const { return started_[static_cast<int>(f)]; }
    int loadsPending(AdFormat f) const;
    // The state the dump shows.
    nlohmann::ordered_json describe() const;

    // Called once a frame by the service pump.
    void pump();

private:
    enum class Kind { Loaded, FailedToLoad, Opening, FailedToShow, Closed, Earned, Leaving, NativeLoaded, Init };
    struct Event {
        std::weak_ptr<AdSlot> slot;
        std::int64_t notBeforeFrame;
        Kind kind;
        std::string message;
    };
    AdNetwork() = default;
    void post(const std::shared_ptr<AdSlot>& slot, Kind kind, std::string message = {}, std::int64_t delayFrames = 1);
    void finishLoads();
    void finishVideo();
    void deliver();
    void deliverOne(const Event& e);
    void refreshBanner();
    int pickCreative(const AdSlot& slot);

    bool loadedSettings_ = false;
    AdSettings settings_;
    bool initialized_ = false;
    std::vector<std::function<void(const AdInitStatus&)>> initDone_;
    std::vector<std::weak_ptr<AdSlot>> slots_;
    std::vector<Event> queue_;
    std::weak_ptr<AdSlot> fullScreen_;
    double videoElapsed_ = 0;
    std::weak_ptr<AdSlot> banner_;
    int nextCreative_ = 0;
    std::int64_t started_[4] = {0, 0, 0, 0};
};

}  // namespace plat
