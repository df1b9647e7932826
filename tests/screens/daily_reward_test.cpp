// The daily reward offer in a small scene: the once-a-day decision and the date it records, the
// home screen's own check (after the cold-start splash, skipped once the player has left the home
// screen), the two buttons with and without a rewarded-video layer, the super-block grant the
// video pays out, and the banner size buttons.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "platform/device/clock.h"
#include "platform/engine/log.h"
#include "platform/store/memory_pref_store.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/game_manager.h"
#include "screens/home_screen_panel.h"
#include "tests/support/test_world.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "AppShell", "components": [{"type": "GameManager", "splashScreen": "/Ui/Splash",
     "homeScreenPanel": "/Ui/Home", "dailyRewardPanel": "/Ui/Daily", "bannerText": "/Ui/BannerLabel"}]},
  {"name": "GameController", "components": [{"type": "Game", "superBlockNumber": "/Ui/SuperBlockCount"}]},
  {"name": "Ui", "components": [{"type": "Canvas"}, {"type": "HomeScreenPanel",
     "homeScreenPanel": "/Ui/Home", "dailyRewardPanel": "/Ui/Daily", "game": "/GameController"}], "children": [
    {"name": "Home"},
    {"name": "Splash", "active": false},
    {"name": "Daily", "active": false, "children": [
      {"name": "Watch", "components": [{"type": "Button", "onClick": ["/Ui:HomeScreenPanel.SuperBlock_ADS"]}]},
      {"name": "NoThanks", "components": [{"type": "Button", "onClick": ["/Ui:HomeScreenPanel.DailyPanel_Nothanks"]}]}
    ]},
    {"name": "SuperBlockCount", "components": [{"type": "Text", "text": "?"}]},
    {"name": "BannerLabel", "components": [{"type": "Text", "text": "-"}]},
    {"name": "Banner320", "components": [{"type": "Button", "onClick": ["/AppShell:GameManager.banner320x50"]}]},
    {"name": "Banner250", "components": [{"type": "Button", "onClick": ["/AppShell:GameManager.banner250x250"]}]},
    {"name": "BannerSmart", "components": [{"type": "Button", "onClick": ["/AppShell:GameManager.Smartbanner"]}]}
  ]}
]})";

const plat::PrefText kDailyReward{"DailyReward", ""};
const plat::PrefInt kSuperBlock{"superBlock", 2};
const plat::PrefInt kBannerSize{"bannerSize", 0};

// The scene of these tests has no ad manager.
constexpr const char* kNoLayerLine = "ads: no ad manager, so no daily video";

struct DailyReward : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        HomeScreenPanel::showDailyRewardVideo = nullptr;
        GameManager::bannerSizeChosen = nullptr;
        GameManager::gameWasQuit = false;  // no splash unless a test asks for one
        plat::Clock::setToday("2026-03-09");
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "daily reward test"));
    }
    void TearDown() override {
        HomeScreenPanel::showDailyRewardVideo = nullptr;
        GameManager::bannerSizeChosen = nullptr;
        GameManager::gameWasQuit = false;
        plat::Clock::clearToday();
        TestWorld::TearDown();
    }

    plat::Object* at(const char* path) { return world.FindPath(path); }
    bool offerShown() { return at("/Ui/Daily")->activeSelf(); }
    HomeScreenPanel* home() { return at("/Ui")->GetComponent<HomeScreenPanel>(); }
    GameManager* shell() { return GameManager::Instance.get(); }
    Game* game() { return at("/GameController")->GetComponent<Game>(); }
    void click(const char* path) { at(path)->GetComponent<plat::Button>()->Click(); }
    std::string label(const char* path) { return at(path)->GetComponent<plat::Text>()->text(); }
    // The scene started and its own daily check done (it runs once the splash is out of the way).
    void startHome() {
        startScene();
        frames(2);
    }
};

TEST_F(DailyReward, TheOfferComesOnceADayButNotOnTheVeryFirstDay) {
    struct Case {
        const char* stored;  // "DailyReward" before the check; null for never written
        bool shown;
        const char* why;
    };
    const Case cases[] = {
        {nullptr, false, "first start ever: the day is only recorded"},
        {"", false, "an empty date counts as never checked"},
        {"2026-03-09", false, "already considered today"},
        {"2026-03-08", true, "a later day"},
        {"2026-03-10", true, "the clock was set back: a different date is a new day"},
        {"09/03/2026", true, "an unreadable date is simply another date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        plat::Prefs::setStore(nullptr);
        if (c.stored) kDailyReward = c.stored;
        startHome();  // the home screen's own check
        EXPECT_EQ(offerShown(), c.shown);
        EXPECT_EQ(kDailyReward.get(), "2026-03-09");
        // A second check on the same day, after the player dismissed the offer, does nothing.
        click("/Ui/Daily/NoThanks");
        home()->OpenDailyRewardPanel();
        EXPECT_FALSE(offerShown());
        EXPECT_EQ(kDailyReward.get(), "2026-03-09");
    }
}

TEST_F(DailyReward, EveryShowingOfTheHomeScreenChecksAgain) {
    kDailyReward = "2026-03-08";
    startHome();
    EXPECT_TRUE(offerShown());
    click("/Ui/Daily/NoThanks");
    // Home from a game reloads the scene: same day, no second offer.
    startHome();
    EXPECT_FALSE(offerShown());
    // Past midnight, the next return to the home screen brings the new day's offer.
    plat::Clock::setToday("2026-03-10");
    startHome();
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(kDailyReward.get(), "2026-03-10");
}

TEST_F(DailyReward, OnAColdStartTheOfferWaitsForTheSplashToLift) {
    kDailyReward = "2026-03-08";
    GameManager::gameWasQuit = true;
    startScene();
    frames(100);  // one second in: the splash still covers the home screen
    EXPECT_TRUE(at("/Ui/Splash")->activeSelf());
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(kDailyReward.get(), "2026-03-08");
    frames(202);  // the splash lifts at 3 s
    EXPECT_FALSE(at("/Ui/Splash")->activeSelf());
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(kDailyReward.get(), "2026-03-09");
}

TEST_F(DailyReward, LeavingTheHomeScreenBeforeTheCheckKeepsTheDayForLater) {
    kDailyReward = "2026-03-08";
    GameManager::gameWasQuit = true;
    startScene();
    at("/Ui/Home")->SetActive(false);  // as Play does
    frames(310);
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(kDailyReward.get(), "2026-03-08");
}

TEST_F(DailyReward, WatchVideoWithoutAnAdManagerLeavesTheOfferOpenAndGrantsNothing) {
    kDailyReward = "2026-03-08";
    startHome();
    ASSERT_TRUE(offerShown());
    shell()->rewardADSType = GameManager::RewardADSType::RotateVideoADS;
    click("/Ui/Daily/Watch");
    click("/Ui/Daily/Watch");
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(countLog(kNoLayerLine), 2);
    EXPECT_EQ(shell()->rewardADSType, GameManager::RewardADSType::DailyRewardADS);
    EXPECT_EQ(kSuperBlock.get(), 2);
    EXPECT_EQ(game()->numOfSuperBlock, 2);
}

TEST_F(DailyReward, AVideoWatchedToTheEndAddsExactlyOneSuperBlockAndClosesTheOffer) {
    kDailyReward = "2026-03-08";
    startHome();
    ASSERT_TRUE(offerShown());
    ASSERT_EQ(label("/Ui/SuperBlockCount"), "2");
    std::vector<GameManager::RewardADSType> kindAtRequest;
    HomeScreenPanel::showDailyRewardVideo = [&] { kindAtRequest.push_back(shell()->rewardADSType); };
    shell()->rewardADSType = GameManager::RewardADSType::ReviveVideoADS;
    click("/Ui/Daily/Watch");
    // The kind is set only after the request, so the request still sees the last one.
    ASSERT_EQ(kindAtRequest.size(), 1u);
    EXPECT_EQ(kindAtRequest[0], GameManager::RewardADSType::ReviveVideoADS);
    ASSERT_EQ(shell()->rewardADSType, GameManager::RewardADSType::DailyRewardADS);
    EXPECT_TRUE(offerShown());  // nothing closes before the video does
    // The ad layer's earned-reward and closed events for the daily kind.
    game()->SuperBlockPurchase();
    shell()->DailyPanelOff();
    EXPECT_EQ(kSuperBlock.get(), 3);
    EXPECT_EQ(game()->numOfSuperBlock, 3);
    EXPECT_EQ(label("/Ui/SuperBlockCount"), "3");
    EXPECT_FALSE(offerShown());
    EXPECT_FALSE(plat::Log::contains("Err: "));
}

TEST_F(DailyReward, AFailingVideoRequestIsSwallowedAndTheOfferStaysOpen) {
    kDailyReward = "2026-03-08";
    startHome();
    HomeScreenPanel::showDailyRewardVideo = [] { throw std::runtime_error("no network"); };
    shell()->rewardADSType = GameManager::RewardADSType::RotateVideoADS;
    click("/Ui/Daily/Watch");
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(shell()->rewardADSType, GameManager::RewardADSType::DailyRewardADS);
    EXPECT_TRUE(plat::Log::contains("no network"));
    EXPECT_EQ(kSuperBlock.get(), 2);
}

TEST_F(DailyReward, NoThanksClosesTheOfferAndGrantsNothing) {
    kDailyReward = "2026-03-08";
    startHome();
    ASSERT_TRUE(offerShown());
    int requests = 0;
    HomeScreenPanel::showDailyRewardVideo = [&] { ++requests; };
    click("/Ui/Daily/NoThanks");
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(kSuperBlock.get(), 2);
    EXPECT_EQ(kDailyReward.get(), "2026-03-09");
}

// A store whose writes of one key fail, as a full or broken disk might.
struct FailingWrites : plat::PrefStore {
    plat::MemoryPrefStore inner;
    std::string failKey;
    int getInt(std::string_view key, int def) override { return inner.getInt(key, def); }
    void setInt(std::string_view key, int value) override {
        if (key == failKey) throw std::runtime_error("disk full");
        inner.setInt(key, value);
    }
    std::string getText(std::string_view key, std::string_view def) override { return inner.getText(key, def); }
    void setText(std::string_view key, std::string_view value) override { inner.setText(key, value); }
    std::vector<plat::PrefEntry> all() override { return inner.all(); }
};

TEST_F(DailyReward, TheGrantCountsFromTheStoredNumberNotTheLabel) {
    startHome();
    // Another screen stored a count the controller and its label have not caught up with.
    kSuperBlock = 5;
    ASSERT_EQ(game()->numOfSuperBlock, 2);
    game()->SuperBlockPurchase();
    EXPECT_EQ(kSuperBlock.get(), 6);
    EXPECT_EQ(game()->numOfSuperBlock, 6);
    EXPECT_EQ(label("/Ui/SuperBlockCount"), "6");
}

TEST_F(DailyReward, AGrantThatCannotBeStoredIsLoggedAndTheGameGoesOn) {
    startHome();
    auto store = std::make_unique<FailingWrites>();
    store->failKey = "superBlock";
    store->inner.setInt("superBlock", 4);
    plat::Prefs::setStore(std::move(store));
    game()->SuperBlockPurchase();
    EXPECT_TRUE(plat::Log::contains("Err: disk full"));
    EXPECT_EQ(kSuperBlock.get(), 4);  // the stored count is untouched
    EXPECT_EQ(label("/Ui/SuperBlockCount"), "2");
    frames(2);  // and the frame loop carries on
}

// What the banner layer was told, with what the store held at that moment.
std::vector<std::pair<int, int>> gBannerTold;

TEST_F(DailyReward, BannerSizeButtonsStoreAndNameTheChoice) {
    startHome();
    gBannerTold.clear();
    GameManager::bannerSizeChosen = [](int size) { gBannerTold.emplace_back(size, kBannerSize.get()); };
    struct Case {
        const char* button;
        int stored;
        const char* text;
    };
    const Case cases[] = {{"/Ui/Banner250", 1, "250x250"}, {"/Ui/BannerSmart", 2, "smart"}, {"/Ui/Banner320", 0, "320x50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(c.button);
        EXPECT_EQ(kBannerSize.get(), c.stored);
        EXPECT_EQ(label("/Ui/BannerLabel"), c.text);
    }
    const std::vector<std::pair<int, int>> told = {{1, 1}, {2, 2}, {0, 0}};
    EXPECT_EQ(gBannerTold, told);
    // With no banner layer the choice is still kept, across a scene reload too.
    GameManager::bannerSizeChosen = nullptr;
    click("/Ui/BannerSmart");
    startHome();
    EXPECT_EQ(kBannerSize.get(), 2);
    EXPECT_EQ(label("/Ui/BannerLabel"), "smart") << "a fresh scene names the stored size before any press";
}

}  // namespace
