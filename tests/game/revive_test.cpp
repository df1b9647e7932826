// The end of a game frame by frame: the no-moves message, the revive offer three seconds later,
// the revive with and without a rewarded-video layer, the second end of a revived game, the
// game-over screen with the final score and best, and the rating prompt's counting.
#include <nlohmann/json.hpp>

#include "app/wiring.h"
#include "persistence/savedata.h"
#include "persistence/score_manager.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_folders.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_item.h"
#include "screens/game_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/platform/store/scratch_folder.h"

using gametest::GameFixture;

namespace {

// A test presets these stored values and reads them back. The offer's flag becomes 1 when the
// offer opens, and 0 again on skip or on RevivePanelOff.
const plat::PrefInt kRevivePanel{"revivepanel", 0};
// Counts game overs that lead to an offer. It rises as soon as the game ends, and falls back to 0
// when the rating prompt opens.
const plat::PrefInt kRateUs{"rateus", 0};
const plat::PrefInt kIsRateDone{"isratedone", 0};
const plat::PrefInt kCurrent{"currentScore", 0};
const plat::PrefInt kBest{"HighestScore", 0};

// Builds the panels, play area, score keeper and save component by hand and hands them to the
// game, so each test can watch one object change state. The pointers only refer to objects living
// in the world; once such an object is destroyed, its pointer here must not be used.
struct Revive : GameFixture {
    plat::test::ScratchFolder folder;
    plat::Object* overlay = nullptr;
    plat::Object* message = nullptr;
    plat::Object* offer = nullptr;
    plat::Object* finalScreen = nullptr;
    plat::Object* rateUs = nullptr;
    plat::TouchItem* playArea = nullptr;
    ScoreManager* keeper = nullptr;
    plat::Text* finalScore = nullptr;
    savedata* snapshot = nullptr;

    // Starts the object inactive, so that finding it active later proves the game opened it.
    plat::Object* hidden(const char* name, plat::Object* parent = nullptr) {
        plat::Object* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    // Both ad hooks start out empty, which is the case without an ad layer. A test that wants one
    // installs its own function afterwards.
    void BeforeFirstFrame() override {
        // Set before the save component exists, so that the saved game a skip writes lands in the
        // scratch folder.
        plat::setDataFolder(folder.path());
        Game::showReviveVideo = nullptr;
        Game::showInterstitial = nullptr;
        overlay = hidden("GameOverFlow");
        message = hidden("MessagePanel", overlay);
        offer = hidden("RevivePanel", overlay);
        finalScreen = hidden("GameOver", overlay);
        rateUs = hidden("RateUs");
        game->panel = plat::Ref<plat::Object>(overlay);
        game->messagePanel = plat::Ref<plat::Object>(message);
        game->revivePanel = plat::Ref<plat::Object>(offer);
        game->gameOverPanel = plat::Ref<plat::Object>(finalScreen);
        game->rateUsPanel = plat::Ref<plat::Object>(rateUs);
        playArea = world.CreateObject("PlayArea")->AddComponent<plat::TouchItem>();
        keeper = world.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
        finalScore = world.CreateObject("FinalScore", finalScreen)->AddComponent<plat::Text>();
        keeper->gameOverCurrentScoreTxt = plat::Ref<plat::Text>(finalScore);
        game->scoreManager = plat::Ref<ScoreManager>(keeper);
        snapshot = world.CreateObject("SaveData")->AddComponent<savedata>();
    }
    // The hooks and the data folder are shared by all tests in the process. A hook left in place
    // would keep references to locals of a test that has already returned.
    void TearDown() override {
        Game::showReviveVideo = nullptr;
        Game::showInterstitial = nullptr;
        plat::setDataFolder("");
        GameFixture::TearDown();
    }

    // Starts a game and ends it: the board file's board is full, so no piece fits.
    // Each call stands for the end of a game of its own, as if a new scene had begun.
    void endGame() {
        // Several tests end more than one game on the same Game object, so the flag of the
        // previous end has to be lowered by hand.
        game->gameOverRunning = false;
        // The first cell's sprite tells whether the board was already built; a second call in the
        // same test keeps that board and only refills it.
        if (!game->boardSpriteBoard[0][0]) game->InitialStart();
        fillBoard(4);
        game->CheckEndGame2();
    }
    // Runs frames until `shown` is active; the seconds that took, or -1 after 10 s.
    double secondsUntilShown(const plat::Object* shown) {
        // Measures game time, not wall time. The panel is looked at after each frame of 0.01 s, so
        // the result can be up to one frame late, and a panel already open on entry still costs
        // one frame.
        const double from = plat::Time::time;
        for (int i = 0; i < 1000; ++i) {
            frame();
            if (shown->activeSelf()) return plat::Time::time - from;
        }
        // A negative result lies far from any expected delay, so the caller's EXPECT_NEAR fails
        // instead of the loop running on.
        return -1;
    }
    // Recognises the hand that a revive deals: exactly three pieces, none null, each of type I1.
    bool allSingleCells() const {
        if (game->listBlockQueue.size() != 3u) return false;
        for (const auto& piece : game->listBlockQueue)
            if (!piece || piece->blockType != BlockType::I1) return false;
        return true;
    }
};

// The first group of checks comes before this test runs a frame, so it covers what CheckEndGame2
// does at once. The rest covers what the timer does later.
TEST_F(Revive, TheMessageShowsThenTheOfferThreeSecondsLater) {
    endGame();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(message->activeSelf());
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(playArea->enabled);  // no piece can be picked up any more
    EXPECT_EQ(kRateUs.get(), 1);
    EXPECT_EQ(kRevivePanel.get(), 0);  // not yet: the offer is not open

    // The tolerance of 0.011 s is one frame of 0.01 s plus a little for rounding.
    EXPECT_NEAR(secondsUntilShown(offer), Game::kMessageSeconds, 0.011);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(kRevivePanel.get(), 1);
    EXPECT_FALSE(finalScreen->activeSelf());
    // The offer waits for the player.
    frames(500);
    // Five more seconds have passed, well beyond the message time, so no second timer closes the
    // offer.
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FALSE(finalScreen->activeSelf());
}

TEST_F(Revive, SkipShowsTheGameOverScreenWithTheFinalScoreAndSettlesTheBest) {
    struct Case {
        int current, best, bestAfter;
    };
    // 57 against 40 raises the best to 57, 30 against 40 leaves it at 40, and 0 against 0 covers a
    // game without points.
    for (const Case c : {Case{57, 40, 57}, Case{30, 40, 40}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.current) + " vs best " + std::to_string(c.best));
        kCurrent = c.current;
        kBest = c.best;
        // Old text is planted so that the later comparison passes only if the skip really writes
        // the score, even when that score is 0.
        finalScore->setText("stale");
        endGame();
        // 310 frames are 3.1 s, just past the three seconds of the message, so the offer is open.
        frames(310);
        ASSERT_TRUE(offer->activeSelf());
        game->SkipButton();
        EXPECT_FALSE(offer->activeSelf());
        EXPECT_FALSE(message->activeSelf());
        EXPECT_TRUE(finalScreen->activeSelf());
        EXPECT_EQ(finalScore->text(), std::to_string(c.current));
        // The stored current score is zeroed by the skip, so the keeper's copy is what still holds
        // the final score.
        EXPECT_EQ(keeper->tempCurrentScore, c.current);
        EXPECT_EQ(kCurrent.get(), 0);
        EXPECT_EQ(kBest.get(), c.bestAfter);
        EXPECT_EQ(ScoreManager::FirstTime.get(), "Second");
        EXPECT_EQ(kRevivePanel.get(), 0);
        EXPECT_FALSE(playArea->enabled);
        // Hidden again so that the next case has to open it anew.
        finalScreen->SetActive(false);
    }
}

TEST_F(Revive, SkipClearsTheSavedGameSoTheFinishedBoardIsNotRestored) {
    endGame();
    // The save component now refers to the same grid as the game, which is why clearing the save
    // is also seen through the game's board below.
    snapshot->dataArray = game->board;  // as every placement hands it over
    frames(310);
    game->SkipButton();
    std::string bytes;
    ASSERT_TRUE(plat::readFile(savedata::filePath(), bytes, 1 << 16));
    // With exceptions turned off, broken text gives a discarded value. The contains check then
    // fails and prints the bytes, instead of the parse throwing.
    const auto saved = nlohmann::json::parse(bytes, nullptr, false);
    ASSERT_TRUE(saved.contains("listdata")) << bytes;
    // One number for each cell of the 9 by 9 board.
    ASSERT_EQ(saved["listdata"].size(), 81u);
    for (const auto& v : saved["listdata"]) EXPECT_EQ(v, 0);
    // The reset writes into the grid it was handed, which is the game's board.
    EXPECT_EQ((*game->board)(4, 4), 0);
}

// Pressing the button only deals the new pieces and marks the game as revived. Closing the offer
// is left to the video's reward, so without a video the player stays on the offer and can still
// skip.
TEST_F(Revive, ReviveWithoutAVideoLayerDealsSingleCellsAndLeavesTheOfferOpen) {
    endGame();
    frames(310);
    game->ReviveButton();
    EXPECT_TRUE(allSingleCells());
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_EQ(kRevivePanel.get(), 1);
    EXPECT_FALSE(playArea->enabled);
    EXPECT_TRUE(plat::Log::contains("ReviveButton: no rewarded video layer"));
    // This mark makes the next end of the game go without an offer.
    EXPECT_TRUE(game->isSecondTimeGameOver);
    frames(500);
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FALSE(finalScreen->activeSelf());
    // Skip still ends the game.
    game->SkipButton();
    EXPECT_TRUE(finalScreen->activeSelf());
    EXPECT_FALSE(offer->activeSelf());
}

TEST_F(Revive, TheVideoIsAskedForAfterTheQueueIsReplacedWithTheReviveKind) {
    auto* shell = world.CreateObject("AppShell")->AddComponent<GameManager>();
    app::WireScene(world);
    // Set to another kind first, so that the check inside the hook proves the revive changed it.
    shell->rewardADSType = GameManager::RewardADSType::RotateVideoADS;
    int asked = 0;
    // The checks sit inside the hook because they concern the moment of the call; looking
    // afterwards could not tell whether the pieces were dealt before or after the video was asked
    // for.
    Game::showReviveVideo = [&] {
        ++asked;
        EXPECT_TRUE(allSingleCells());
        EXPECT_EQ(shell->rewardADSType, GameManager::RewardADSType::ReviveVideoADS);
    };
    endGame();
    frames(310);
    game->ReviveButton();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(plat::Log::contains("no rewarded video layer"));
}

TEST_F(Revive, AfterARevivedGameEndsAgainTheScreenComesWithoutAnOffer) {
    endGame();
    frames(310);
    game->ReviveButton();
    game->RevivePanelOff();  // the video's reward
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(kRevivePanel.get(), 0);
    playArea->enabled = true;  // the video's close hands the board back
    overlay->SetActive(false);

    // CheckEndGame2 is called directly, since endGame would lower gameOverRunning itself and hide
    // a revive that leaves the game unable to end again.
    kCurrent = 12;
    fillBoard(4);
    game->CheckEndGame2();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(message->activeSelf());
    EXPECT_FALSE(playArea->enabled);
    // The second end uses up the mark.
    EXPECT_FALSE(game->isSecondTimeGameOver);
    EXPECT_EQ(kRateUs.get(), 1);  // only the offered game over counted

    // Two waits follow each other here and each may end a frame late, hence a tolerance of two
    // frames plus rounding.
    EXPECT_NEAR(secondsUntilShown(finalScreen), Game::kSecondMessageSeconds + Game::kSecondSkipDelay, 0.021);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(kRevivePanel.get(), 0);
    EXPECT_EQ(keeper->tempCurrentScore, 12);
    EXPECT_EQ(finalScore->text(), "12");
}

TEST_F(Revive, SkipShowsTheInterstitialBeforeTheGameOverScreen) {
    int shown = 0;
    // Pins the order of a skip: the message is already gone and the final screen is not yet open
    // when the interstitial is asked for.
    Game::showInterstitial = [&] {
        ++shown;
        EXPECT_FALSE(message->activeSelf());
        EXPECT_FALSE(finalScreen->activeSelf());
    };
    endGame();
    frames(310);
    game->SkipButton();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(finalScreen->activeSelf());
    EXPECT_FALSE(plat::Log::contains("no interstitial layer"));
}

TEST_F(Revive, TheRatingPromptOpensOnceThreeOffersWereMadeUnlessTheGameWasRated) {
    struct Case {
        const char* what;
        int rated, before;
        bool prompt;
        int after;
    };
    // The game end adds one before the count is judged. 2 becomes 3 and opens the prompt, which
    // resets the count; 1 becomes 2 and does not. 7 becomes 8 and still opens it, so the limit is
    // "at least three". A rated game goes from 5 to 6 and never prompts.
    const Case cases[] = {
        {"third offer", 0, 2, true, 0},
        {"second offer", 0, 1, false, 2},
        {"long overdue", 0, 7, true, 0},
        {"already rated", 1, 5, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kIsRateDone = c.rated;
        kRateUs = c.before;
        rateUs->SetActive(false);
        // Only a first game over counts, so each case must start as one.
        game->isSecondTimeGameOver = false;
        endGame();
        game->LoadDefaultRateUsData();
        EXPECT_EQ(rateUs->activeSelf(), c.prompt);
        EXPECT_EQ(kRateUs.get(), c.after);
    }
}

TEST_F(Revive, LaterHidesThePromptAndItReturnsAfterThreeMoreOffers) {
    kRateUs = 2;
    endGame();
    game->LoadDefaultRateUsData();
    ASSERT_TRUE(rateUs->activeSelf());
    game->RateUsLater();
    EXPECT_FALSE(rateUs->activeSelf());
    EXPECT_EQ(kRateUs.get(), 0);
    // The loop counter hides the fixture's panel pointer of the same name. The count restarts from
    // 0, so the first two ends stay below the limit and the third reaches it.
    for (int offer = 1; offer <= 3; ++offer) {
        endGame();
        game->checkRateUs();
        EXPECT_EQ(rateUs->activeSelf(), offer == 3) << "offer " << offer;
    }
}

TEST_F(Revive, AMissingPanelOrPlayAreaIsNoCrash) {
    game->panel = {};
    game->messagePanel = {};
    game->revivePanel = {};
    game->gameOverPanel = {};
    game->rateUsPanel = {};
    // The object is destroyed and a frame is run before the game ends, so the game meets a play
    // area that is gone. The fixture's playArea pointer must not be used from here on.
    world.Destroy(playArea->gameObject());
    frame();
    endGame();
    frames(310);
    // The stored flag follows the flow even when there is no panel to show.
    EXPECT_EQ(kRevivePanel.get(), 1);
    game->ReviveButton();
    game->SkipButton();
    // Puts the count at the limit, so that the prompt's opening branch runs without a panel.
    kRateUs = 3;
    game->LoadDefaultRateUsData();
    game->RateUsLater();
    EXPECT_EQ(kRevivePanel.get(), 0);
    EXPECT_TRUE(plat::Log::contains("play area: no touch item"));
}

}  // namespace
