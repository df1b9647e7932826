/*
 * Carries each advert slot from load to its last callback. load marks a slot as loading; pump
 * later decides fill, picks a creative and runs the rewarded video's clock, while show and the
 * overlay's buttons move the slot between Loaded, Showing and Shown. State changes take effect at
 * once, but the game hears of them through queue_, which pump drains last. The network holds slots
 * by weak pointer, so the ad objects own them and an abandoned slot drops out by itself. One
 * full-screen advert and one banner can be up at a time.
 */
#include "platform/online/ad_network.h"

#include <algorithm>

#include "platform/device/settings.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/plain_text.h"
#include "platform/engine/frame_demand.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/online/ad_native.h"
#include "platform/online/ad_overlay.h"

namespace plat {

namespace {
void pumpNetwork() { AdNetwork::get().pump(); }
constexpr const char* kNotReady = "The advert is not loaded yet";
constexpr const char* kBusy = "Another advert is on screen";
constexpr const char* kBadUnit = "Invalid ad unit identifier";
}  // namespace

const char* toString(AdSlot::State s) {
    switch (s) {
        case AdSlot::State::Idle: return "idle";
        case AdSlot::State::Loading: return "loading";
        case AdSlot::State::Loaded: return "loaded";
        case AdSlot::State::Failed: return "failed";
        case AdSlot::State::Showing: return "showing";
        case AdSlot::State::Shown: return "shown";
        case AdSlot::State::Destroyed: return "destroyed";
    }
    // The switch has no default, so a compiler can warn when a new state lacks a name; a value
    // outside the enum ends up here.
    return "?";
}

AdNetwork& AdNetwork::get() {
    static AdNetwork n;
    // This sits outside the static's initialiser, so it runs on each call, including the one
    // pumpNetwork makes; it relies on MainThread::every accepting the same function again.
    MainThread::every(&pumpNetwork);
    return n;
}

// Parses lazily and hands out a mutable reference, so changes made through it last until reset
// clears loadedSettings_ and the next call parses again.
AdSettings& AdNetwork::settings() {
    if (!loadedSettings_) {
        settings_ = AdSettings::fromJson(AppSettings::current().raw);
        loadedSettings_ = true;
    }
    return settings_;
}

// Ad objects still held by the game keep their slots after this, so those slots are marked
// Destroyed first: load, show, click and deliverOne then ignore them. Pending completions and
// events are dropped without being called.
void AdNetwork::reset() {
    for (auto& w : slots_)
        if (auto s = w.lock()) s->state = AdSlot::State::Destroyed;
    slots_.clear();
    queue_.clear();
    initDone_.clear();
    initialized_ = false;
    fullScreen_.reset();
    banner_.reset();
    videoElapsed_ = 0;
    nextCreative_ = 0;
    std::fill(std::begin(started_), std::end(started_), 0);
    loadedSettings_ = false;
    AdOverlay::get().hideFullScreen();
    AdOverlay::get().hideBanner();
}

void AdNetwork::Initialize(std::function<void(const AdInitStatus&)> done) {
    if (done) initDone_.push_back(std::move(done));
    // Each call queues its own Init, even with a null completion. Two calls in one frame queue two
    // events: the first delivered runs both completions, the second finds the list empty.
    post(nullptr, Kind::Init);
}

std::shared_ptr<AdSlot> AdNetwork::makeSlot(AdFormat format, std::string unitId) {
    auto s = std::make_shared<AdSlot>();
    s->format = format;
    s->unitId = std::move(unitId);
    // Forget slots whose owners are gone, so a long run keeps a short list.
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const std::weak_ptr<AdSlot>& w) { return w.expired(); }),
                 slots_.end());
    // Only a weak pointer is kept; the returned shared pointer is what keeps the slot alive.
    slots_.push_back(s);
    return s;
}

// An event is due once frameCount reaches the current frame plus the delay: posted on frame 10,
// the default delay of 1 makes it due on 11. A delay of 0 is for callers inside pump that run
// before deliver, so the event goes out in the same pump. Init passes a null slot.
void AdNetwork::post(const std::shared_ptr<AdSlot>& slot, Kind kind, std::string message, std::int64_t delayFrames) {
    queue_.push_back({slot, Time::frameCount + delayFrames, kind, std::move(message)});
}

void AdNetwork::load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) {
    if (!slot || slot->state == AdSlot::State::Destroyed) return;
    if (slot->state == AdSlot::State::Loading) {
        Log::Info(std::string("ads: a ") + toString(slot->format) + " advert is already loading; the request waits for it");
        return;
    }
    // A request for an advert on screen is dropped with no event, so its state cannot be pulled
    // from under the view.
    if (slot->state == AdSlot::State::Showing) return;
    // Counted before the identifier is checked, so loadsStarted includes requests that fail for a
    // bad one, but not those ignored above.
    ++started_[static_cast<int>(slot->format)];
    if (!AdSettings::validUnitId(slot->unitId)) {
        slot->state = AdSlot::State::Failed;
        post(slot, Kind::FailedToLoad, kBadUnit);
        return;
    }
    slot->state = AdSlot::State::Loading;
    // finishLoads wants a frame later than this one as well as the due time, so a latency of zero
    // still answers on a later frame.
    slot->loadFrame = Time::frameCount;
    // Seconds become nanoseconds: a latency of 0.5 puts the due time 500,000,000 ns ahead. A later
    // change of latency does not move a load already started.
    slot->loadDueNs = Time::timeNs + static_cast<std::int64_t>(settings().latencySeconds * 1e9);
    slot->keywords = request.keywords;
    slot->test = settings().isTestUnit(slot->unitId) ||
                 std::find(request.testDevices.begin(), request.testDevices.end(), kSimulatorTestDevice) !=
                     request.testDevices.end();
}

// The slot's keywords are tried in order, and the first creative carrying one wins, so an earlier
// keyword beats an earlier creative. With no match the creatives take turns: with three of them
// and nextCreative_ at 4, 4 % 3 picks index 1. A keyword match does not advance the turn. An empty
// list gives -1, which creativeOf turns into null.
int AdNetwork::pickCreative(const AdSlot& slot) {
    const auto& cs = settings().creatives;
    for (const auto& k : slot.keywords)
        for (std::size_t i = 0; i < cs.size(); ++i)
            if (std::find(cs[i].keywords.begin(), cs[i].keywords.end(), k) != cs[i].keywords.end())
                return static_cast<int>(i);
    const int n = static_cast<int>(cs.size());
    const int pick = n > 0 ? nextCreative_ % n : -1;
    ++nextCreative_;
    return pick;
}

const HouseCreative* AdNetwork::creativeOf(const AdSlot& slot) {
    const auto& cs = settings().creatives;
    // The slot stores an index, and the list can change through settings() after the pick, so the
    // range is checked on each lookup.
    if (slot.creative < 0 || slot.creative >= static_cast<int>(cs.size())) return nullptr;
    return &cs[static_cast<std::size_t>(slot.creative)];
}

// Banners only switch visibility here, and a native advert is ignored without an event because the
// game draws it. The other formats must be Loaded; since closing leaves them Shown, each showing
// needs a fresh load. Refusals arrive as a queued FailedToShow and leave the state alone.
void AdNetwork::show(const std::shared_ptr<AdSlot>& slot) {
    if (!slot || slot->state == AdSlot::State::Destroyed) return;
    if (slot->format == AdFormat::Banner) return setBannerVisible(slot, true);
    if (slot->format == AdFormat::Native) return;
    if (slot->state != AdSlot::State::Loaded) return post(slot, Kind::FailedToShow, kNotReady);
    if (fullScreen_.lock()) return post(slot, Kind::FailedToShow, kBusy);
    const HouseCreative* c = creativeOf(*slot);
    if (!c) return post(slot, Kind::FailedToShow, kNotReady);
    slot->state = AdSlot::State::Showing;
    fullScreen_ = slot;
    videoElapsed_ = 0;
    // The overlay keeps the click callback, so it captures a weak pointer; a shared one would hold
    // the slot alive after its owner let go.
    std::weak_ptr<AdSlot> weak = slot;
    if (slot->format == AdFormat::Rewarded) {
        AdOverlay::get().showRewarded(*c, slot->test, [this] { closeFullScreen(); });
        // Fills in the countdown now, so the view does not start with empty text before the next
        // pump.
        AdOverlay::get().setVideoTime(0, settings().videoSeconds);
    } else {
        AdOverlay::get().showInterstitial(*c, slot->test, [this] { closeFullScreen(); }, [this, weak] {
            if (auto s = weak.lock()) click(s);
        });
    }
    post(slot, Kind::Opening);
}

// Ends either full-screen format early. It posts Closed but no Earned, and does nothing when no
// advert is up, so a repeated press is harmless.
void AdNetwork::closeFullScreen() {
    auto s = fullScreen_.lock();
    if (!s) return;
    fullScreen_.reset();
    AdOverlay::get().hideFullScreen();
    s->state = AdSlot::State::Shown;
    post(s, Kind::Closed);
}

double AdNetwork::videoSecondsLeft() const {
    auto s = fullScreen_.lock();
    if (!s || s->format != AdFormat::Rewarded) return 0;
    // With a 15 second video and 4.5 seconds elapsed this gives 10.5; it stops at zero if the last
    // frame overshoots.
    return std::max(0.0, settings_.videoSeconds - videoElapsed_);
}

void AdNetwork::destroy(const std::shared_ptr<AdSlot>& slot) {
    if (!slot || slot->state == AdSlot::State::Destroyed) return;
    // slot is not null here, so an empty fullScreen_ or banner_ cannot match it by accident.
    if (fullScreen_.lock() == slot) {
        fullScreen_.reset();
        AdOverlay::get().hideFullScreen();
    }
    if (banner_.lock() == slot) {
        banner_.reset();
        AdOverlay::get().hideBanner();
    }
    slot->state = AdSlot::State::Destroyed;
    // Releases whatever the handlers captured. Events already queued for this slot stay in queue_,
    // but deliverOne drops them because of the state set above.
    slot->events = {};
}

void AdNetwork::setBannerVisible(const std::shared_ptr<AdSlot>& slot, bool on) {
    if (!slot || slot->format != AdFormat::Banner || slot->state == AdSlot::State::Destroyed) return;
    // The wish is stored even before the banner has loaded; finishLoads reads it to decide whether
    // to show the banner on arrival.
    slot->visible = on;
    if (on && slot->state == AdSlot::State::Loaded) banner_ = slot;
    refreshBanner();
}

void AdNetwork::refreshBanner() {
    auto b = banner_.lock();
    const HouseCreative* c = b ? creativeOf(*b) : nullptr;
    if (!b || !b->visible || b->state != AdSlot::State::Loaded || !c) {
        // Letting go of banner_ leaves the slot Loaded, so a later setBannerVisible(true) can
        // bring the same advert back without a new load.
        banner_.reset();
        AdOverlay::get().hideBanner();
        return;
    }
    std::weak_ptr<AdSlot> weak = b;
    AdOverlay::get().showBanner(*c, b->size, b->test, [this, weak] {
        if (auto s = weak.lock()) click(s);
    });
}

void AdNetwork::click(const std::shared_ptr<AdSlot>& slot) {
    if (!slot || slot->state == AdSlot::State::Destroyed) return;
    std::string url = settings().clickUrl.empty() ? AppSettings::current().website : settings().clickUrl;
    Log::Info(std::string("ads: the player pressed a ") + toString(slot->format) + " advert");
    // A banner has no show or close step of its own, so its press sends Opening and Leaving on the
    // next frame and Closed one frame after. An interstitial gets Opening from show and Closed
    // from closeFullScreen, so only Leaving is sent for it.
    if (slot->format == AdFormat::Banner) post(slot, Kind::Opening);
    post(slot, Kind::Leaving);
    // The banner's page closes when the player comes back.
    if (slot->format == AdFormat::Banner) post(slot, Kind::Closed, {}, 2);
    Application::OpenURL(url);
}

int AdNetwork::loadsPending(AdFormat f) const {
    int n = 0;
    for (const auto& w : slots_)
        if (auto s = w.lock(); s && s->format == f && s->state == AdSlot::State::Loading) ++n;
    return n;
}

void AdNetwork::finishLoads() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        auto s = slots_[i].lock();
        if (!s || s->state != AdSlot::State::Loading) continue;
        if (s->loadFrame >= Time::frameCount || Time::timeNs < s->loadDueNs) {
            FrameDemand::at(s->loadDueNs);
            continue;
        }
        // Fill is decided when the answer comes, so a run can switch it while a load is on its way.
        if (settings().fill && !settings().creatives.empty()) {
            s->state = AdSlot::State::Loaded;
            s->creative = pickCreative(*s);
            // No delay is needed: the load began on an earlier frame, and deliver runs later in
            // this same pump. A native advert gets Loaded first, then NativeLoaded.
            post(s, Kind::Loaded, {}, 0);
            if (s->format == AdFormat::Native) post(s, Kind::NativeLoaded, {}, 0);
            if (s->format == AdFormat::Banner) {
                // A banner shows as soon as it loads, unless the game hid it meanwhile.
                if (s->visible) {
                    // The newest visible banner takes the place of whichever one was up.
                    banner_ = s;
                    refreshBanner();
                }
            }
        } else {
            s->state = AdSlot::State::Failed;
            post(s, Kind::FailedToLoad, plainText(settings().failMessage), 0);
        }
    }
}

void AdNetwork::finishVideo() {
    auto s = fullScreen_.lock();
    if (!s) return;
    if (s->format == AdFormat::Interstitial) {
        // The back key closes an interstitial, as a phone's does; a rewarded video has to be
        // watched or closed with its own button.
        if (Input::GetKeyDown(Key::Back)) closeFullScreen();
        return;
    }
    videoElapsed_ += Time::deltaTime;
    AdOverlay::get().setVideoTime(videoElapsed_, settings().videoSeconds);
    // The small margin absorbs rounding in the summed frame times, so a total a hair under the
    // length still counts as watched to the end.
    if (videoElapsed_ + 1e-6 < settings().videoSeconds) return;
    fullScreen_.reset();
    AdOverlay::get().hideFullScreen();
    s->state = AdSlot::State::Shown;
    // Ends the advert here instead of through closeFullScreen so that Earned is queued ahead of
    // Closed and the game knows of the reward before the advert closes.
    post(s, Kind::Earned, {}, 0);
    post(s, Kind::Closed, {}, 0);
}

void AdNetwork::deliverOne(const Event& e) {
    if (e.kind == Kind::Init) {
        initialized_ = true;
        // Taken out before the calls, so a completion that calls Initialize again adds to a fresh
        // list and waits for its own Init event.
        auto done = std::move(initDone_);
        initDone_.clear();
        AdInitStatus status{true, "house adverts ready"};
        for (auto& d : done) d(status);
        return;
    }
    auto s = e.slot.lock();
    if (!s || s->state == AdSlot::State::Destroyed) return;
    // Copies: a handler may replace or destroy the advert it is told about.
    AdEvents ev = s->events;
    switch (e.kind) {
        case Kind::Loaded:
            if (ev.loaded) ev.loaded();
            break;
        case Kind::FailedToLoad:
            if (ev.failedToLoad) ev.failedToLoad(e.message);
            break;
        case Kind::Opening:
            if (ev.opening) ev.opening();
            break;
        case Kind::FailedToShow:
            if (ev.failedToShow) ev.failedToShow(e.message);
            break;
        case Kind::Closed:
            if (ev.closed) ev.closed();
            break;
        case Kind::Earned:
            if (ev.earnedReward) ev.earnedReward(AdReward{});
            break;
        case Kind::Leaving:
            if (ev.leavingApplication) ev.leavingApplication();
            break;
        case Kind::NativeLoaded:
            if (ev.nativeLoaded) {
                // The creative is looked up again at delivery; if the list has shrunk past the
                // stored index, the handler is not called.
                if (const HouseCreative* c = creativeOf(*s)) ev.nativeLoaded(NativeAd::fromCreative(*c, s->test, s));
            }
            break;
        case Kind::Init: break;
    }
}

void AdNetwork::deliver() {
    // Events queued while these run wait for the next frame.
    std::vector<Event> due, later;
    for (Event& e : queue_) (e.notBeforeFrame <= Time::frameCount ? due : later).push_back(std::move(e));
    // The swap comes before the handlers run. What they post then joins queue_, not the vector
    // being walked; swapping afterwards would throw those new events away.
    queue_.swap(later);
    for (const Event& e : due) deliverOne(e);
}

// Order matters: loads and the video post with no delay, so both must run before deliver for their
// answers to leave on this frame.
void AdNetwork::pump() {
    finishLoads();
    finishVideo();
    AdOverlay::get().tick(Time::deltaTime);
    if (!queue_.empty()) deliver();
    // The film and the countdown run on frame time, and queued answers are due next frame.
    if (!queue_.empty() || fullScreen_.lock()) FrameDemand::everyFrame();
}

nlohmann::ordered_json AdNetwork::describe() const {
    nlohmann::ordered_json j;
    j["initialized"] = initialized_;
    // A const method cannot call settings(), so this reads settings_ directly and does not trigger
    // the first parse.
    j["fill"] = settings_.fill;
    j["latency"] = settings_.latencySeconds;
    j["video"] = settings_.videoSeconds;
    auto fs = fullScreen_.lock();
    j["fullScreen"] = fs ? toString(fs->format) : "";
    j["videoSecondsLeft"] = videoSecondsLeft();
    auto b = banner_.lock();
    j["banner"] = b && b->visible ? b->size.describe() : "";
    nlohmann::ordered_json loads;
    for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner, AdFormat::Native})
        loads[toString(f)] = {{"started", started_[static_cast<int>(f)]}, {"pending", loadsPending(f)}};
    j["loads"] = loads;
    return j;
}

}  // namespace plat
