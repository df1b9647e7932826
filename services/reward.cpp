/*
 * Holds one rewarded video at a time and turns a watched one into a grant. Start requests the
 * first, the close handler requests the next, and UserChoseToWatchAd shows a loaded one or
 * requests another. The reward and close handlers read the reward type when they run, so it must
 * be set before the video is shown and stay the same until it closes. While a player waits with
 * the loading panel up, a load, a failure, the back key or the timeout in Update takes the panel
 * down and returns the touches.
 */
#include "services/reward.h"

#include <algorithm>

#include "game/game.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/plain_text.h"
#include "platform/engine/set_active.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/online/ad_rewarded.h"
#include "platform/ui/touch_item.h"
#include "screens/game_manager.h"
#include "game/play_area.h"
#include "services/adv_manager.h"
#include "services/native_android.h"
#include "services/tuning.h"

namespace vantrel {

namespace {
constexpr const char* kNoVideo = "Loading failed,please try again later";
constexpr int kMaxRotatesPerAd = 99;

// With no game manager alive the daily reward is assumed, so the switches below still have a case
// to take.
GameManager::RewardADSType kind() {
    GameManager* shell = GameManager::Instance.get();
    return shell ? shell->rewardADSType : GameManager::RewardADSType::DailyRewardADS;
}
}  // namespace

Reward::Reward() = default;
Reward::~Reward() = default;

void Reward::Describe(plat::TypeBuilder<Reward>& t) {
    t.field("adUnitId", &Reward::adUnitId).field("touchActive", &Reward::touchActive);
}

void Reward::Start() { Requested(); }

bool Reward::loading() const { return rewardedAd && rewardedAd->IsLoading(); }

void Reward::Requested() {
    // One load at a time: a request while one is on its way waits for that one.
    if (loading()) {
        plat::Log::Info("Reward ads: a video is already loading");
        return;
    }
    // A non-empty unit from the manager replaces adUnitId; otherwise the value already in the
    // field, which the scene can set, is used.
    if (AdvManager* m = AdvManager::inst.get()) {
        std::string unit = m->unitFor("rewarded");
        if (!unit.empty()) adUnitId = unit;
    }
    // The previous ad object goes first, so nothing more is heard from it.
    rewardedAd.reset();
    rewardedAd = std::make_unique<plat::RewardedAd>(adUnitId);
    // The handlers are connected before LoadAd, so an early answer is not missed. Each holds a Ref
    // because an event may come after this component is gone.
    plat::AdEvents& e = rewardedAd->events();
    const plat::Ref<Reward> self(this);
    e.loaded = [self] { if (Reward* r = self.get()) r->HandleRewardedAdLoaded(); };
    e.failedToLoad = [self](const std::string& m) { if (Reward* r = self.get()) r->HandleRewardedAdFailedToLoad(m); };
    e.opening = [self] { if (Reward* r = self.get()) r->HandleRewardedAdOpening(); };
    e.failedToShow = [self](const std::string& m) { if (Reward* r = self.get()) r->HandleRewardedAdFailedToShow(m); };
    e.earnedReward = [self](const plat::AdReward&) { if (Reward* r = self.get()) r->HandleUserEarnedReward(); };
    e.closed = [self] { if (Reward* r = self.get()) r->HandleRewardedAdClosed(); };
    // Update measures the timeout from this moment, so each new load has to set it again.
    loadStartedAt_ = plat::Time::time;
    rewardedAd->LoadAd({});
}

void Reward::takeTouch() {
    plat::TouchItem* t = shell::PlayAreaTouchItem(touchActive);
    // Touches that are already off belong to some other flow. They are left alone and touchTaken_
    // stays false, so giveTouchBack will not switch them on later.
    if (t && t->enabled) {
        shell::SetPlayAreaTouch(touchActive, false);
        touchTaken_ = true;
    }
}

void Reward::giveTouchBack() {
    if (!touchTaken_) return;
    // Clearing the flag makes a second call do nothing, which matters because several paths end
    // the same wait: the back key may return the touches, and the load answer that follows then
    // finds nothing to give back.
    touchTaken_ = false;
    shell::SetPlayAreaTouch(touchActive, true);
}

void Reward::hideLoadingPanel() {
    if (GameManager* shell = GameManager::Instance.get()) plat::SetActive(shell->adsLoadingPanel, false);
}

// Callers must have checked that rewardedAd exists and is loaded, since it is used here without a
// test.
void Reward::showVideo() {
    plat::Log::Info("Reward ads:- else if");
    rewardedAd->Show();
    hideLoadingPanel();
    giveTouchBack();
}

void Reward::UserChoseToWatchAd() {
    if (!rewardedAd || !rewardedAd->IsLoaded()) {
        plat::Log::Info("Reward ads:- if");
        // Instance is null when the scene has no toast component; the message is then skipped, but
        // the request below still goes out.
        if (NativeAndroid* toast = NativeAndroid::Instance()) toast->OnShowToastClicked(kNoVideo);
        Requested();
        return;
    }
    showVideo();
}

// When nothing is loaded, cb is not kept, and the video is not shown by itself once it arrives.
// The load handler only takes the overlay down, so the player has to ask again.
void Reward::UserChoseToWatchAd(std::function<void()> cb) {
    if (!rewardedAd || !rewardedAd->IsLoaded()) {
        plat::Log::Info("Reward ads:- if");
        if (GameManager* shell = GameManager::Instance.get()) plat::SetActive(shell->adsLoadingPanel, true);
        takeTouch();
        Requested();
        return;
    }
    showVideo();
    // An empty cb is replaced by a function that does nothing, so the callback of an earlier video
    // cannot remain in place.
    callback = cb ? std::move(cb) : [] {};
}

void Reward::Update() {
    GameManager* shell = GameManager::Instance.get();
    // The panel is looked up anew each frame, since the game manager or its panel may be absent.
    const bool overlay = shell && shell->adsLoadingPanel && shell->adsLoadingPanel->activeSelf();
    // The back key leaves the loading overlay and gives back what it took.
    if (overlay && plat::Input::GetKeyDown(plat::Key::Back)) {
        hideLoadingPanel();
        giveTouchBack();
    }
    // A load started at 12.0 fails on the first frame whose time is 22.0 or later. Once the ad
    // object is reset, loading() is false, so the failure is reported once per load.
    if (loading() && plat::Time::time - loadStartedAt_ >= kLoadTimeoutSeconds) {
        // The late answer, should it ever come, is not heard: the ad object goes with the wait.
        rewardedAd.reset();
        HandleRewardedAdFailedToLoad("No answer in 10 s");
    }
}

void Reward::HandleRewardedAdLoaded() {
    // This also runs for loads nobody is waiting for, such as the one from Start; touchTaken_ is
    // then false and the board's touches stay as they are.
    hideLoadingPanel();
    giveTouchBack();
    plat::Log::Info("HandleRewardedAdLoaded event received");
    plat::Log::Info("ADS is Loaded");
}

void Reward::HandleRewardedAdFailedToLoad(const std::string& message) {
    hideLoadingPanel();
    giveTouchBack();
    plat::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + plat::plainText(message));
}

void Reward::HandleRewardedAdOpening() { plat::Log::Info("HandleRewardedAdOpening event received"); }

void Reward::HandleRewardedAdFailedToShow(const std::string& message) {
    plat::Log::Info("HandleRewardedAdFailedToShow event received with message: " + plat::plainText(message));
}

void Reward::HandleUserEarnedReward() {
    Game* game = Game::instance_.get();
    switch (kind()) {
        case GameManager::RewardADSType::DailyRewardADS:
            plat::Log::Info("Daily ReardADS Reward");
            if (game) game->SuperBlockPurchase();
            break;
        case GameManager::RewardADSType::ReviveVideoADS:
            plat::Log::Info("revive ReardADS Reward");
            if (game) game->RevivePanelOff();
            break;
        case GameManager::RewardADSType::RotateVideoADS: {
            plat::Log::Info("Rotate ReardADS Reward");
            if (!game) break;
            // The counter is set, not added to, and the remote value is held within 0 to 99: 500
            // grants 99 and -3 grants 0.
            game->rotateCounter = std::clamp(tuning::numberOfRotatesPerAd(), 0, kMaxRotatesPerAd);
            game->isrotationOn = true;
            game->RotateButton();
            // A turn paid for through a piece completes now that it is paid.
            auto done = std::move(callback);
            // The member is emptied before the call, so the same callback cannot run for a later
            // reward, and one that stores a new callback does not have it wiped.
            callback = [] {};
            if (done) done();
            break;
        }
    }
}

void Reward::HandleRewardedAdClosed() {
    switch (kind()) {
        case GameManager::RewardADSType::DailyRewardADS:
            plat::Log::Info("Close daily reward");
            if (GameManager* shell = GameManager::Instance.get()) shell->DailyPanelOff();
            break;
        case GameManager::RewardADSType::ReviveVideoADS:
            plat::Log::Info("Close revive reward");
            shell::SetPlayAreaTouch(touchActive, true);
            break;
        case GameManager::RewardADSType::RotateVideoADS: plat::Log::Info("Close Reward reward"); break;
    }
    // The video just shown is used up, so the next one starts loading now, whether or not a reward
    // was earned.
    Requested();
    plat::Log::Info("HandleRewardedAdClosed event received");
}

}  // namespace vantrel
