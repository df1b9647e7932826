/*
 * Plays adverts of every format through the fixture and checks what they report, when, and what
 * the game under them still gets. The usual path is to listen, call LoadAd, step until the answer
 * arrives, then Show and step again. An advert on screen is made of objects under /AdLayer in the
 * same world, so tests find it by path and tap it like the game's own buttons. Frames last 10 ms,
 * which turns each setting in seconds into an exact frame count. The suite names are aliases of
 * one fixture.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/online/ad_banner.h"
#include "platform/online/ad_interstitial.h"
#include "platform/online/ad_native.h"
#include "platform/online/ad_overlay.h"
#include "platform/online/ad_rewarded.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "tests/platform/online/ad_fixture.h"

namespace {

using adtest::AdFixture;
using adtest::Heard;
using adtest::kUnit;

using AdTiming = AdFixture;

// Every answer comes on a later frame than the call, before the frame's Update runs: a component
// that looks in its Update sees the answer already there, and never inside the call itself.
TEST_F(AdTiming, AnswersArriveOnALaterFrameAtTheServicesPointBeforeUpdate) {
    std::vector<std::string> order;
    auto* probe = world.CreateObject("Watcher")->AddComponent<enginetest::Probe>();
    probe->onUpdate = [&](enginetest::Probe&) { order.push_back("update@" + std::to_string(plat::Time::frameCount)); };
    step();
    // The step above already recorded an update, which would otherwise take the first place in the
    // list.
    order.clear();

    plat::RewardedAd ad(kUnit);
    Heard heard;
    heard.listen(ad);
    // Replaces the handler that listen has just set, so it has to call note itself.
    ad.events().loaded = [&] {
        heard.note("loaded");
        order.push_back("loaded@" + std::to_string(plat::Time::frameCount));
    };
    const std::int64_t asked = plat::Time::frameCount;
    ad.LoadAd({});
    EXPECT_TRUE(heard.said.empty()) << "answered inside the call";
    step();
    ASSERT_EQ(heard.said, std::vector<std::string>{"loaded"});
    EXPECT_EQ(heard.frames[0], asked + 1);
    ASSERT_GE(order.size(), 2u);
    // If the call was made in frame 5, the list starts with loaded@6 and then update@6.
    EXPECT_EQ(order[0], "loaded@" + std::to_string(asked + 1));
    EXPECT_EQ(order[1], "update@" + std::to_string(asked + 1));
}

struct LoadCase {
    const char* name;
    bool fill;
    double latency;
    const char* unit;
    const char* answer;
    int framesToAnswer;  // counted from the frame of the call
};

struct AdLoads : AdFixture, ::testing::WithParamInterface<LoadCase> {};

// Each case loads once and must hear exactly one answer, in the exact frame. The control character
// in the failure message has to be gone from what the game hears.
TEST_P(AdLoads, AnswerOnceAfterTheLoadTimeWithTheSettingsMessage) {
    const LoadCase& c = GetParam();
    plat::AdSettings& s = plat::AdNetwork::get().settings();
    s.fill = c.fill;
    s.latencySeconds = c.latency;
    s.failMessage = "No fill\x07 today";
    plat::InterstitialAd ad(c.unit);
    Heard heard;
    heard.listen(ad);
    const std::int64_t asked = plat::Time::frameCount;
    ad.LoadAd({});
    // Stops one frame short of the answer; for a case of 1 frame this runs none, and the check
    // covers the call itself.
    step(c.framesToAnswer - 1);
    EXPECT_TRUE(heard.said.empty()) << "answered too early";
    // Far more frames than any case needs, so a second answer would show up in the count.
    step(200);
    ASSERT_EQ(heard.said.size(), 1u);
    EXPECT_EQ(heard.said[0], c.answer);
    EXPECT_EQ(heard.frames[0], asked + c.framesToAnswer);
    EXPECT_EQ(ad.IsLoaded(), std::string(c.answer) == "loaded");
}

// At 10 ms a frame, 0.5 s is 50 frames and 0.2 s is 20. No latency still takes 1 frame, because
// nothing is answered inside the call. The malformed unit is refused after 1 frame although its
// latency is 2 s: it does not wait for the load time.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdLoads,
    ::testing::Values(LoadCase{"FilledAtOnce", true, 0, kUnit, "loaded", 1},
                      LoadCase{"FilledAfterHalfASecond", true, 0.5, kUnit, "loaded", 50},
                      LoadCase{"NoFillSaysThePlainMessage", false, 0.2, kUnit, "failedToLoad: No fill today", 20},
                      LoadCase{"MalformedUnitFailsAtOnce", true, 2, "pqa-pub-123/456", "failedToLoad: Invalid ad unit identifier", 1}),
    [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.name); });

TEST_F(AdTiming, ShowingWhatIsNotLoadedFailsToShowOnTheNextFrame) {
    plat::RewardedAd ad(kUnit);
    Heard heard;
    heard.listen(ad);
    ad.Show();
    EXPECT_TRUE(heard.said.empty());
    step();
    EXPECT_EQ(heard.said, std::vector<std::string>{"failedToShow: The advert is not loaded yet"});
    // The layer itself may be there; the check fails only if it is active and also holds a
    // rewarded advert.
    EXPECT_FALSE(active(plat::AdOverlay::kRoot) && world.FindPath("/AdLayer/Rewarded"));
}

// A load still on its way when the game lets go of the advert never answers; asking again while
// one is on its way starts no second load.
TEST_F(AdTiming, AReleasedAdvertHearsNothingAndALoadingOneIsNotLoadedTwice) {
    plat::AdNetwork::get().settings().latencySeconds = 0.3;
    // Lives outside the block, so it is still there to catch an answer that comes after the advert
    // is gone.
    Heard heard;
    {
        auto ad = std::make_unique<plat::RewardedAd>(kUnit);
        heard.listen(*ad);
        ad->LoadAd({});
        ad->LoadAd({});
        EXPECT_EQ(plat::AdNetwork::get().loadsStarted(plat::AdFormat::Rewarded), 1);
        EXPECT_EQ(plat::AdNetwork::get().loadsPending(plat::AdFormat::Rewarded), 1);
        // The load needs 30 frames, so after 5 it is still on its way when the block ends and the
        // advert is destroyed. The 60 frames that follow go well past the time it was due.
        step(5);
    }
    step(60);
    EXPECT_TRUE(heard.said.empty());
    EXPECT_EQ(plat::AdNetwork::get().loadsPending(plat::AdFormat::Rewarded), 0);
}

TEST_F(AdTiming, InitialiseCompletesOnALaterFrame) {
    int done = 0;
    // The sum tells the cases apart: 1 is a single ready answer, 2 would be two of them, and 100
    // or more means one was not ready.
    plat::AdNetwork::get().Initialize([&](const plat::AdInitStatus& s) { done += s.ready ? 1 : 100; });
    EXPECT_EQ(done, 0);
    step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(plat::AdNetwork::get().initialized());
}

using RewardedOverlay = AdFixture;

// The film's 200 frames are counted from the frame of Show, and the advert opens one frame later.
// The reward and the close are heard in the same frame, the reward first.
TEST_F(RewardedOverlay, WatchedToTheEndEarnsThenClosesByItself) {
    plat::AdNetwork::get().settings().videoSeconds = 2;
    plat::RewardedAd ad(kUnit);
    Heard heard;
    heard.listen(ad);
    ad.LoadAd({});
    step();
    const std::int64_t shown = plat::Time::frameCount;
    ad.Show();
    step();
    EXPECT_TRUE(active("/AdLayer/Rewarded"));
    auto* countdown = world.FindPath("/AdLayer/Rewarded/Countdown/Text")->GetComponent<plat::Text>();
    EXPECT_EQ(countdown->text(), "Reward in 2 s");
    EXPECT_EQ(pings("/Board"), 0);
    tap({270, 480});  // on the film: the game under it hears nothing
    EXPECT_EQ(pings("/Board"), 0);
    step(100);
    // 103 frames have passed since Show: 1 step, 2 for the tap and these 100. That leaves 0.97 s,
    // shown as 1, so the countdown rounds up.
    EXPECT_EQ(countdown->text(), "Reward in 1 s");
    step(100);
    EXPECT_EQ((std::vector<std::string>{"loaded", "opening", "earned", "closed"}), heard.said);
    EXPECT_EQ(heard.frames[1], shown + 1);
    EXPECT_EQ(heard.frames[2], heard.frames[3]);
    EXPECT_EQ(heard.frames[2], shown + 200);
    step();
    EXPECT_FALSE(world.FindPath("/AdLayer/Rewarded"));
    // A shown advert is used up; another one has to be loaded before the next Show.
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(RewardedOverlay, TheCloseButtonBeforeTheEndClosesWithoutAReward) {
    plat::AdNetwork::get().settings().videoSeconds = 5;
    plat::RewardedAd ad(kUnit);
    Heard heard;
    heard.listen(ad);
    ad.LoadAd({});
    step();
    ad.Show();
    step(50);
    tapObject(plat::AdOverlay::kRewardedClose);
    // 6 s, longer than the whole 5 s film, so a reward still running after the close would be
    // heard here.
    step(600);
    EXPECT_EQ((std::vector<std::string>{"loaded", "opening", "closed"}), heard.said);
    EXPECT_FALSE(world.FindPath("/AdLayer/Rewarded"));
    EXPECT_EQ(pings("/Board"), 0);
    tap({270, 480});  // the game has its touches again
    EXPECT_EQ(pings("/Board"), 1);
}

// Both are shown before the same frame, the video first, so the video gets the screen and the card
// is refused. The video's last word stays "opening": the back key neither closed it nor earned
// anything.
TEST_F(RewardedOverlay, OneFullScreenAdvertAtATimeAndTheBackKeyDoesNotSkipAVideo) {
    plat::RewardedAd video(kUnit);
    plat::InterstitialAd card(kUnit);
    Heard v, c;
    v.listen(video);
    c.listen(card);
    video.LoadAd({});
    card.LoadAd({});
    step();
    video.Show();
    card.Show();
    key(plat::Key::Back);
    step(2);
    EXPECT_EQ(c.said.back(), "failedToShow: Another advert is on screen");
    EXPECT_TRUE(active("/AdLayer/Rewarded"));
    EXPECT_EQ(v.said.back(), "opening");
}

using InterstitialOverlay = AdFixture;

// The call to action opens a link through the host and leaves the card up, so closing is a
// separate tap. A second card shows that here the back key does close, unlike on a rewarded video.
TEST_F(InterstitialOverlay, CloseButtonCallToActionAndBackKey) {
    plat::InterstitialAd ad(kUnit);
    Heard heard;
    heard.listen(ad);
    ad.LoadAd({});
    step();
    ad.Show();
    step();
    ASSERT_TRUE(active("/AdLayer/Interstitial"));
    tapObject(plat::AdOverlay::kInterstitialCallToAction);
    step();
    EXPECT_EQ(heard.said.back(), "leaving");
    ASSERT_EQ(headless->openedUrls().size(), 1u);
    EXPECT_TRUE(active("/AdLayer/Interstitial")) << "the card stays until it is closed";
    tapObject(plat::AdOverlay::kInterstitialClose);
    step();
    EXPECT_EQ(heard.said.back(), "closed");
    EXPECT_FALSE(world.FindPath("/AdLayer/Interstitial"));

    plat::InterstitialAd next(kUnit);
    Heard again;
    again.listen(next);
    next.LoadAd({});
    step();
    next.Show();
    step();
    key(plat::Key::Back);
    step(2);
    EXPECT_EQ((std::vector<std::string>{"loaded", "opening", "closed"}), again.said);
}

// The banner takes its height from the bottom of the window; the game's camera and canvases
// shrink so nothing of the game lies under it, whatever the window's shape.
struct BannerCase {
    const char* name;
    float w, h;
    // A function and not a ready size, so it is called in the test body, once SetUp has made the
    // window.
    plat::AdSize (*size)();
};

struct BannerLayout : AdFixture, ::testing::WithParamInterface<BannerCase> {
    // SetUp calls this, so the host gets its window from the case.
    plat::SizeF window() const override { return {GetParam().w, GetParam().h}; }
};

TEST_P(BannerLayout, TheGameLeavesTheBannersHeightFree) {
    const BannerCase& c = GetParam();
    plat::Vec2 before;
    // Taken while there is no banner, to compare with the button's place after Hide.
    ASSERT_TRUE(onScreen("/Canvas/Button", before));
    plat::BannerView banner(kUnit, c.size(), plat::AdPosition::Bottom);
    Heard heard;
    heard.listen(banner);
    banner.LoadAd({});
    step(2);
    ASSERT_EQ(heard.said, std::vector<std::string>{"loaded"});
    // No Show was called: a loaded banner appears by itself.
    ASSERT_TRUE(active(plat::AdOverlay::kBanner));

    const plat::SizeF win{c.w, c.h};
    const float bannerPx = plat::ReservedArea::bottomPx(win);
    EXPECT_NEAR(bannerPx, banner.GetHeightInPixels(), 1.0f);
    EXPECT_GT(bannerPx, 20.0f);
    // The bar really covers that strip and nothing more.
    plat::Vec2 bar;
    ASSERT_TRUE(onScreen(plat::AdOverlay::kBanner, bar));
    // Window y grows downwards, so with a height of 960 and a banner of 100 px the middle of the
    // bar is at 910.
    EXPECT_NEAR(bar.y, c.h - bannerPx * 0.5f, 1.0f);
    // The game's bottom button now sits above the banner.
    runner->scene().layoutForInput(world, host->renderer());
    for (const plat::UiHit& hit : runner->scene().hits())
        if (hit.object == world.FindPath("/Canvas/Button")) {
            EXPECT_LE(hit.y1, c.h - bannerPx + 0.5f);
        }
    // The camera shows the whole design area above the banner.
    plat::Camera* cam = plat::Camera::main.get();
    ASSERT_TRUE(cam);
    // The points 8 units below and above the origin are the ends of the design height. The lower
    // one must land above the banner and the upper one must stay inside the window, so the view
    // shrinks instead of sliding up.
    EXPECT_LE(cam->WorldToScreenPoint({0, -8, 0}).y, c.h - bannerPx + 0.5f);
    EXPECT_GE(cam->WorldToScreenPoint({0, 8, 0}).y, -0.5f);
    // Pressing the game's button still presses it, and the banner takes its own presses.
    plat::Vec2 button;
    ASSERT_TRUE(onScreen("/Canvas/Button", button));
    tap(button);
    EXPECT_EQ(pings("/Bottom"), 1);
    tap(bar);
    step(3);
    EXPECT_EQ((std::vector<std::string>{"loaded", "opening", "leaving", "closed"}), heard.said);

    banner.Hide();
    // The strip is given back inside Hide itself, before any frame; the layout is measured after
    // the next one.
    EXPECT_EQ(plat::ReservedArea::bottomPx(win), 0);
    step();
    plat::Vec2 after;
    ASSERT_TRUE(onScreen("/Canvas/Button", after));
    EXPECT_NEAR(after.y, before.y, 0.5f);
    banner.Show();
    // Show brings the strip back at once, without another LoadAd.
    EXPECT_NEAR(plat::ReservedArea::bottomPx(win), bannerPx, 0.5f);
}

// Width over height is 0.46 and 0.56 for the first two windows, narrower than the play area's 0.6;
// the other two are wider, at 1.78 and 1.
INSTANTIATE_TEST_SUITE_P(
    Ads, BannerLayout,
    ::testing::Values(BannerCase{"TallPhoneStandard", 540, 1170, &plat::AdSize::Standard320x50},
                      BannerCase{"PortraitAdaptive", 540, 960, &plat::AdSize::FullWidthAdaptive},
                      BannerCase{"LandscapeSmart", 1280, 720, &plat::AdSize::SmartBanner},
                      BannerCase{"SquareMediumRectangle", 800, 800, &plat::AdSize::MediumRectangle250x250}),
    [](const ::testing::TestParamInfo<BannerCase>& i) { return std::string(i.param.name); });

TEST_F(AdTiming, ANativeAdvertHandsOverItsPartsAsPlainText) {
    // Set before the load, which hands out this first entry. The line break and the escape
    // character are dropped with nothing in their place, while [31m is printable and stays.
    plat::AdNetwork::get().settings().creatives[0].headline = "Line\none\x1b[31m";
    plat::NativeAdLoader loader(kUnit);
    std::shared_ptr<plat::NativeAd> got;
    loader.events().nativeLoaded = [&](std::shared_ptr<plat::NativeAd> ad) { got = std::move(ad); };
    loader.LoadAd({});
    step();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->GetHeadlineText(), "Lineone[31m");
    EXPECT_FALSE(got->GetIconSprite().empty());
    EXPECT_EQ(got->GetAdChoicesLogoSprite(), "ads/ad_choices");
    EXPECT_EQ(got->GetAdvertiserText(), "Plenquor");
}

}  // namespace
