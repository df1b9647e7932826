/*
 * Drives the score keeper through a small scene built from JSON and checks the stored numbers
 * against the labels and the new-best panel. The preference store holds the real values; the
 * labels are copies that change when a particular call refreshes them, so a label may lag behind
 * the store. A raise of the best score adds to count, and the first one shows the panel and starts
 * the two-second wait that hides it. Stored values have to be set before the scene starts, since
 * that is when the labels are first filled. The last test loads the shipped scene instead.
 */
#include "app/register_components.h"
#include "persistence/score_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/scene_loader.h"
#include "platform/ui/particle_burst.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/support/test_world.h"

namespace {

using enginetest::kFrame;

// The keeper with all eight labels and a new-best panel whose first child is the badge.
constexpr const char* kScene = R"({"objects": [
  {"name": "ScoreManager", "components": [{"type": "ScoreManager",
     "notEnoughtStarsText": "/UI/NotEnough", "gamePlayStarText": "/UI/PlayStars",
     "homeScreenStarText": "/UI/HomeStars", "gameOverStarText": "/UI/OverStars",
     "gamePlayCurrentScoreTxt": "/UI/PlayScore", "gameOverCurrentScoreTxt": "/UI/OverScore",
     "gamePlayHighestScoreTxt": "/UI/PlayBest", "homeScreenHighestScoreTxt": "/UI/HomeBest",
     "highScoreBeatPanel": "/UI/NewBest", "highscoreParticle": "/UI/NewBest/Burst"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "NotEnough", "components": [{"type": "Text"}]},
    {"name": "PlayStars", "components": [{"type": "Text"}]},
    {"name": "HomeStars", "components": [{"type": "Text"}]},
    {"name": "OverStars", "components": [{"type": "Text"}]},
    {"name": "PlayScore", "components": [{"type": "Text"}]},
    {"name": "OverScore", "components": [{"type": "Text"}]},
    {"name": "PlayBest", "components": [{"type": "Text"}]},
    {"name": "HomeBest", "components": [{"type": "Text"}]},
    {"name": "NewBest", "active": false, "children": [
      {"name": "Badge", "scale": 0.25, "components": [{"type": "RectTransform"}]},
      {"name": "Burst", "components": [{"type": "RectTransform"}, {"type": "ParticleBurst", "count": 16, "lifetime": [1.5, 1.5]}]}
    ]}
  ]}
]})";

// Prepares the scene in SetUp but leaves starting it to each test, so that the store can be filled
// first.
struct ScoreFixture : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        // A fatal failure inside a helper ends just that helper; this wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "test"));
    }

    // Stored values first, as a previous run would have left them; then the scene and its Start.
    void start(int current, int best, int stars = 0) {
        setInt("currentScore", current);
        setInt("HighestScore", best);
        setInt("Stars", stars);
        startScene();
    }
    // Writes straight to the store and goes round the keeper's setters, so no label changes until
    // the keeper refreshes it.
    static void setInt(const char* key, int v) { plat::Prefs::store().setInt(key, v); }
    static int getInt(const char* key) { return plat::Prefs::store().getInt(key, 0); }
    // Valid once a scene with a keeper has started, because the instance is dereferenced
    // unchecked.
    ScoreManager& sm() { return *ScoreManager::_instance; }
    std::string label(const char* name) {
        return world.FindPath(std::string("/UI/") + name)->GetComponent<plat::Text>()->text();
    }
    plat::Object* panel() { return world.FindPath("/UI/NewBest"); }
    plat::Object* badge() { return world.FindPath("/UI/NewBest/Badge"); }
};

TEST_F(ScoreFixture, StartShowsTheStoredNumbersOnEveryLabel) {
    start(37, 120, 8);
    for (const char* l : {"PlayStars", "HomeStars", "OverStars"}) EXPECT_EQ(label(l), "8") << l;
    for (const char* l : {"PlayScore", "OverScore"}) EXPECT_EQ(label(l), "37") << l;
    for (const char* l : {"PlayBest", "HomeBest"}) EXPECT_EQ(label(l), "120") << l;
    EXPECT_EQ(label("NotEnough"), "");
}

TEST_F(ScoreFixture, FreshInstallKeepsBestAtZeroUntilTheGameEnds) {
    // Builds the scene directly, because start() would store zeros and the keys would no longer be
    // missing.
    world.buildScene(0);  // nothing stored at all
    world.runFrame(kFrame);
    for (int points : {4, 9, 17, 200}) sm().UpdateCurrentScore(points);
    // 4 + 9 + 17 + 200 = 230.
    EXPECT_EQ(getInt("currentScore"), 230);
    EXPECT_EQ(label("PlayScore"), "230");
    EXPECT_EQ(label("OverScore"), "230");
    // A best score of 0 means there is none to beat, so 230 points neither raise it nor count as a
    // raise.
    EXPECT_EQ(sm().HighestScore.get(), 0);
    EXPECT_EQ(label("PlayBest"), "0");
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_EQ(sm().count, 0);
    // The end of the game settles the best score through the setter, which refreshes the labels.
    sm().HighestScore = std::max<int>(ScoreManager::currentScore, sm().HighestScore);
    EXPECT_EQ(getInt("HighestScore"), 230);
    EXPECT_EQ(label("PlayBest"), "230");
    EXPECT_EQ(label("HomeBest"), "230");
    // Setting the best score by hand refreshes the labels but does not celebrate; that belongs to
    // UpdateCurrentScore.
    EXPECT_FALSE(panel()->activeSelf());
}

TEST_F(ScoreFixture, BestRisesOnlyWhenStrictlyBeaten) {
    struct Case {
        int best, current, points;
        int wantBest;
        bool celebrates;
    };
    // A raise needs a best other than 0, a new score above it and a new score of at least 1. With
    // best 50 and score 45, 5 points make 50 and change nothing, while 6 make 51 and set the best
    // to 51. With best -5, a score of 0 is higher but still does not count.
    const Case cases[] = {
        {0, 0, 50, 0, false},     // no best score yet
        {50, 45, 5, 50, false},   // equal is not beaten
        {50, 45, 6, 51, true},    // one past
        {50, 60, 1, 61, true},    // already ahead from a stored state
        {10, 5, -2, 10, false},   // negative points just subtract
        {-5, 0, 0, -5, false},    // a broken negative best is not beaten by a score below 1
        {-5, 0, 1, 1, true},      // but a score of 1 beats it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + " current " + std::to_string(c.current) + " +" + std::to_string(c.points));
        start(c.current, c.best);
        sm().UpdateCurrentScore(c.points);
        EXPECT_EQ(getInt("currentScore"), c.current + c.points);
        EXPECT_EQ(label("PlayScore"), std::to_string(c.current + c.points));
        EXPECT_EQ(getInt("HighestScore"), c.wantBest);
        EXPECT_EQ(label("HomeBest"), std::to_string(c.wantBest));
        EXPECT_EQ(panel()->activeSelf(), c.celebrates);
        // The timer that hides the panel must be pending exactly when the panel is showing.
        EXPECT_EQ(sm().IsInvoking("DisableHightScorePanel"), c.celebrates);
    }
}

TEST_F(ScoreFixture, CelebratesOnceAtTheFirstBeatAndFollowsLaterRaisesSilently) {
    start(100, 119);
    sm().UpdateCurrentScore(20);  // 120 beats 119
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(sm().count, 1);
    auto* burst = world.FindPath("/UI/NewBest/Burst")->GetComponent<plat::ParticleBurst>();
    // The whole burst of 16 particles set in the scene is thrown at once.
    EXPECT_EQ(burst->aliveCount(), 16);
    // A frame is a hundredth of a second, so 30 frames age the burst by 0.30 seconds.
    frames(30);
    for (int points : {3, 4, 8}) sm().UpdateCurrentScore(points);  // 123, 127, 135
    // Silent raises count too: the first beat and the three after it make 4.
    EXPECT_EQ(sm().count, 4);
    EXPECT_EQ(getInt("HighestScore"), 135);
    EXPECT_EQ(label("PlayBest"), "135");
    EXPECT_EQ(label("HomeBest"), "135");
    // Later raises did not throw a new burst: the first one is still ageing.
    EXPECT_NEAR(burst->particles()[0].age, 0.30f, 1e-4f);
    // The timer runs from the first beat, so 230 frames later the panel has long been hidden.
    frames(200);
    EXPECT_FALSE(panel()->activeSelf());
    sm().UpdateCurrentScore(10);
    EXPECT_EQ(getInt("HighestScore"), 145);
    EXPECT_FALSE(panel()->activeSelf());
    // A raise after the panel has closed stores the new best but starts no second timer.
    EXPECT_FALSE(sm().IsInvoking("DisableHightScorePanel"));
}

TEST_F(ScoreFixture, PanelHidesTwoSecondsAfterTheFirstRaiseFrameByFrame) {
    start(10, 10);
    sm().UpdateCurrentScore(1);
    EXPECT_NEAR(badge()->transform.localScale.x, 0.25f, 1e-6f);
    for (int f = 1; f <= 200; ++f) {
        // If this raise restarted the timer, the panel would still be showing at frame 200 and the
        // check below would fail.
        if (f == 100) sm().UpdateCurrentScore(1);  // a second raise a second later shows nothing new
        world.runFrame(kFrame);
        // Visible through frame 199 and hidden on frame 200, which is two seconds.
        ASSERT_EQ(panel()->activeSelf(), f < 200) << "frame " << f;
        if (f == 50) {
            // Half a second in, the badge is still growing, somewhere between a quarter and its
            // full size.
            float s = badge()->transform.localScale.x;
            EXPECT_GT(s, 0.25f);
            EXPECT_LT(s, 1.0f);
        }
        if (f == 150) {
            EXPECT_NEAR(badge()->transform.localScale.x, 1.0f, 1e-5f);
        }
    }
    EXPECT_EQ(getInt("HighestScore"), 12);
    // Hiding the panel also puts the badge back to a quarter, so the next celebration can grow it
    // again.
    EXPECT_NEAR(badge()->transform.localScale.x, 0.25f, 1e-6f);
    EXPECT_NEAR(badge()->transform.localScale.y, 0.25f, 1e-6f);
    EXPECT_NEAR(badge()->transform.localScale.z, 0.25f, 1e-6f);
}

TEST_F(ScoreFixture, ANewGameCelebratesAgain) {
    start(0, 30);
    sm().UpdateCurrentScore(31);
    frames(250);
    EXPECT_FALSE(panel()->activeSelf());
    // Restart: score back to 0 and a new scene; the stored best carries over.
    ScoreManager::currentScore = 0;
    // This reference empties itself when the old keeper is destroyed, which shows that the reload
    // really replaced it.
    plat::Ref<ScoreManager> before = ScoreManager::_instance;
    world.LoadScene(0);
    // The load takes effect while this frame runs; the labels are not checked until the new keeper
    // has had a frame of its own.
    world.runFrame(kFrame);
    EXPECT_FALSE(before);
    world.runFrame(kFrame);  // the new keeper's Start
    ASSERT_TRUE(ScoreManager::_instance);
    EXPECT_EQ(sm().count, 0);
    EXPECT_EQ(label("PlayBest"), "31");
    EXPECT_EQ(label("PlayScore"), "0");
    // 31 only equals the stored best. The next point makes 32 and celebrates, because the new
    // keeper's count is 0 again.
    sm().UpdateCurrentScore(31);
    EXPECT_FALSE(panel()->activeSelf());
    sm().UpdateCurrentScore(1);
    EXPECT_TRUE(panel()->activeSelf());
    frames(200);
    EXPECT_FALSE(panel()->activeSelf());
    // A game begun without a reload resets the count by hand.
    sm().count = 0;
    sm().UpdateCurrentScore(1);
    EXPECT_TRUE(panel()->activeSelf());
}

TEST_F(ScoreFixture, FullTimesCounterTurnsIntoOneStar) {
    struct Case {
        int times, wantStars, wantTimes;
    };
    // At 15 or more the counter gives one star and goes back to 0. The surplus is dropped: 100
    // still earns a single star. At 14 nothing happens but the store.
    const Case cases[] = {{15, 6, 0}, {14, 5, 14}, {0, 5, 0}, {100, 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Times " + std::to_string(c.times));
        start(0, 0, 5);
        // The assignment runs a setter that does the exchange. It also overwrites the count the
        // previous case left in the store, which start() does not reset.
        sm().Times = c.times;
        EXPECT_EQ(getInt("Stars"), c.wantStars);
        EXPECT_EQ(getInt("Times"), c.wantTimes);
        EXPECT_EQ(label("PlayStars"), std::to_string(c.wantStars));
        EXPECT_EQ(label("OverStars"), std::to_string(c.wantStars));
        EXPECT_EQ(label("HomeStars"), "5");  // refreshed only with the best score
    }
}

TEST_F(ScoreFixture, WinterPurchaseSpendsOrSaysNotEnoughForTwoSeconds) {
    // One star short of the price of 1000.
    start(0, 0, 999);
    sm().WinterPurchaseBtn();
    EXPECT_EQ(getInt("Stars"), 999);
    EXPECT_EQ(label("NotEnough"), "Not Enough Stars");
    // Starts the wait that blanks the message: it still stands after 199 frames and is gone on the
    // 200th.
    sm().StartEmptyText();
    frames(199);
    EXPECT_EQ(label("NotEnough"), "Not Enough Stars");
    frames(1);
    EXPECT_EQ(label("NotEnough"), "");

    // Exactly the price is enough and leaves 0.
    setInt("Stars", 1000);
    sm().WinterPurchaseBtn();
    EXPECT_EQ(getInt("Stars"), 0);
    EXPECT_EQ(label("PlayStars"), "0");
    EXPECT_EQ(label("OverStars"), "0");
    EXPECT_EQ(label("HomeStars"), "999");  // the home label waits for the next best-score refresh
    sm().UpdateHighestScore();
    EXPECT_EQ(label("HomeStars"), "0");
}

TEST_F(ScoreFixture, NumbersAreReadFromTheStoreEveryTime) {
    start(10, 40);
    // Another writer (a reset on the home screen, say) changes the store behind the keeper's back.
    setInt("currentScore", 0);
    EXPECT_EQ(label("PlayScore"), "10");
    // Despite its name this call sets no score. It copies the stored number to the two
    // current-score labels, which still showed 10.
    sm().ResetGameplayCurrentScore();
    EXPECT_EQ(label("PlayScore"), "0");
    EXPECT_EQ(label("OverScore"), "0");
    EXPECT_EQ(getInt("currentScore"), 0);
    setInt("HighestScore", 5);
    // The best is read afresh as 5, so a score of 6 beats it. A remembered 40 would have left it
    // unbeaten.
    sm().UpdateCurrentScore(6);
    EXPECT_EQ(getInt("HighestScore"), 6);
    EXPECT_TRUE(panel()->activeSelf());
}

TEST_F(ScoreFixture, MissingLabelsAndPanelAreTolerated) {
    plat::Object* o = world.CreateObject("Bare");
    // This keeper has none of its labels, panel or particles bound, so each call below meets empty
    // references.
    auto* bare = o->AddComponent<ScoreManager>();
    world.runFrame(kFrame);
    setInt("HighestScore", 3);
    bare->UpdateCurrentScore(5);
    EXPECT_EQ(getInt("HighestScore"), 5);
    bare->WinterPurchaseBtn();
    bare->DisableHightScorePanel();
    bare->ResetGameplayCurrentScore();
    // Runs past the two-second waits, so that delayed calls also happen without a panel or labels.
    frames(300);
    EXPECT_EQ(getInt("currentScore"), 5);
}

// The shipped layout: every reference binds, the HUD and the panel wait hidden, the badge is the
// panel's first child at a quarter of its size.
TEST(ScoreLayout, ShippedSceneBindsTheKeeper) {
    // This test has no fixture, so it clears the store itself, here and again at the end, to keep
    // its best score out of other tests.
    plat::Prefs::setStore(nullptr);
    // The keeper's labels sit on other screens too, so the whole scene is loaded.
    registerComponents();
    plat::SceneDesc desc;
    std::vector<std::string> errors;
    ASSERT_TRUE(plat::SceneLoader::parseFile(PLENQUOR_SOURCE_ASSET_DIR "/scene/scene.json", desc, errors)) << errors.front();
    plat::World world;
    plat::SceneLoader::build(world, desc, errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    plat::Object* keeper = world.FindPath("/ScoreManager");
    ASSERT_NE(keeper, nullptr);
    auto* sm = keeper->GetComponent<ScoreManager>();
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->gamePlayCurrentScoreTxt);
    EXPECT_TRUE(sm->gamePlayHighestScoreTxt);
    EXPECT_TRUE(sm->gamePlayStarText);
    EXPECT_TRUE(sm->highscoreParticle);
    ASSERT_TRUE(sm->highScoreBeatPanel);
    EXPECT_FALSE(sm->highScoreBeatPanel->activeSelf());
    EXPECT_FALSE(world.FindPath("/ScoreCanvas/ScoreHud")->activeSelf());
    // The badge has to be the first child, the same place it has in the small test scene above.
    plat::Object* badge = sm->highScoreBeatPanel->GetChild(0);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<plat::Image>()->sprite, "ui/badge_new_best");
    EXPECT_NEAR(badge->transform.localScale.x, 0.25f, 1e-6f);

    // A best other than 0 is needed, or the 10 points below would not celebrate. With no current
    // score stored, they make 10 and beat 9.
    plat::Prefs::store().setInt("HighestScore", 9);
    world.runFrame(kFrame);
    sm->UpdateCurrentScore(10);
    EXPECT_TRUE(sm->highScoreBeatPanel->activeSelf());
    EXPECT_TRUE(sm->highscoreParticle->isPlaying());
    EXPECT_EQ(world.FindPath("/ScoreCanvas/ScoreHud/Best/BestScore")->GetComponent<plat::Text>()->text(), "10");
    plat::Prefs::setStore(nullptr);
}

}  // namespace
