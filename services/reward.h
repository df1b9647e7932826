#pragma once
// The rewarded-video pipeline the revive, the rotate button and the daily reward share. Which
// grant a watched video makes is read from GameManager::rewardADSType when the reward arrives.
// The board's touches are handed back only where this flow itself took them, so a video that
// loads during the tutorial or under the game-over flow never unlocks the board.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace plat {
class RewardedAd;
class TouchItem;
template <class T>
class TypeBuilder;
}  // namespace plat

namespace vantrel {

class Reward : public plat::Component {
public:
    // A load that has not answered in this time counts as failed, so the overlay cannot hang.
    static constexpr double kLoadTimeoutSeconds = 10.0;

    std::string adUnitId;
    plat::Ref<plat::TouchItem> touchActive;
    std::unique_ptr<plat::RewardedAd> rewardedAd;
    std::function<void()> callback = [] {};

    // Shows a loaded video; otherwise says so in a toast and fetches one.
    void UserChoseToWatchAd();
    // Shows a loaded video and keeps cb, run when that video's rotate reward is earned; otherwise
    // shows the loading overlay and fetches one.
    void UserChoseToWatchAd(std::function<void()> cb);

    bool loading() const;
    static void Describe(plat::TypeBuilder<Reward>& t);

    Reward();
    ~Reward() override;

protected:
    void Start() override;
    void Update() override;

private:
    void Requested();
    void showVideo();
    void takeTouch();
    void giveTouchBack();
    void hideLoadingPanel();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    bool touchTaken_ = false;  // this flow switched the board's touches off
    double loadStartedAt_ = 0;
};

}  // namespace vantrel
