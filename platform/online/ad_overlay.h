#pragma once
// What the player sees of our ad network: a rewarded video (a full-screen house film with a
// countdown and a close button), an interstitial (a full-screen card with a close button) and a
// banner (a bar docked at the bottom, for which the game's layout leaves room). Each is marked
// "Ad" (or "Test ad") and drawn with the platform's own UI pieces on a canvas above the game that
// survives scene loads. Buttons are real buttons, so a press reaches them through the same hit
// test as any other.
#include <functional>
#include <string>

#include "platform/engine/ref.h"
#include "platform/online/ad_settings.h"
#include "platform/online/ad_types.h"

namespace plat {

class Object;
class Text;
class Image;

class AdOverlay {
public:
    static constexpr const char* kRoot = "/AdLayer";
    static constexpr const char* kRewardedClose = "/AdLayer/Rewarded/Close";
    static constexpr const char* kInterstitialClose = "/AdLayer/Interstitial/Card/Close";
    static constexpr const char* kInterstitialCallToAction = "/AdLayer/Interstitial/Card/CallToAction";
    static constexpr const char* kBanner = "/AdLayer/Banner";

    static AdOverlay& get();

    void showRewarded(const HouseCreative& c, bool test, std::function<void()> onClose);
    void showInterstitial(const HouseCreative& c, bool test, std::function<void()> onClose,
                          std::function<void()> onCallToAction);
    void hideFullScreen();
    // The video's countdown and progress bar.
    void setVideoTime(double elapsed, double total);

    void showBanner(const HouseCreative& c, AdSize size, bool test, std::function<void()> onClick);
    void hideBanner();
    bool bannerShown() const;

    // Advances the house film and fits the banner to the window.
    void tick(float dt);

private:
    AdOverlay() = default;
    Object* root();
    void buildBanner();

    Ref<Object> root_;
    Ref<Object> rewarded_;
    Ref<Object> interstitial_;
    Ref<Object> banner_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<Object> board_;
    double filmTime_ = 0;
    int shownSeconds_ = -1;
    // The banner as last asked for, so it can be built again when the window changes shape.
    bool bannerWanted_ = false;
    HouseCreative bannerCreative_;
    AdSize bannerSize_;
    bool bannerTest_ = false;
    std::function<void()> bannerClick_;
    float bannerBuiltFor_ = -1;  // bar height in canvas units it was laid out for
};

}  // namespace plat
