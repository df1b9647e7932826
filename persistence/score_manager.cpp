#include "persistence/score_manager.h"

#include <string>

#include "platform/device/share_sheet.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {

void show(const plat::Ref<plat::Text>& label, int value) {
    if (plat::Text* t = label.get()) t->setText(std::to_string(value));
}

constexpr float kBadgeGrowSeconds = 1.0f;
constexpr float kNewBestShownSeconds = 2.0f;
constexpr float kBadgeRestScale = 0.25f;
constexpr float kNotEnoughStarsSeconds = 2.0f;
constexpr int kTimesPerStar = 15;
constexpr int kWinterPrice = 1000;
constexpr float kStarPunch = 0.35f;
constexpr float kStarPunchSeconds = 0.45f;

// A star label that changes gives a little jump, so the player sees the star arrive.
void punch(const plat::Ref<plat::Text>& label) {
    plat::Text* t = label.get();
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    plat::Object* o = t->gameObject();
    plat::World* world = o->world();
    if (!world) return;
    // A jump still running would otherwise leave the label at whatever size it had reached.
    world->tweens().Kill(o);
    o->transform.localScale = plat::Vec3::one();
    world->tweens().DOPunchScale(o, {kStarPunch, kStarPunch, 0}, kStarPunchSeconds, 6, 0.6f);
}

}  // namespace

void ScoreManager::Awake() { _instance = plat::Ref<ScoreManager>(this); }

void ScoreManager::Start() { UpdateHighestScore(); }

void ScoreManager::UpdateCurrentScore(int points) {
    currentScore = currentScore + points;
    const int now = currentScore;
    show(gamePlayCurrentScoreTxt, now);
    show(gameOverCurrentScoreTxt, now);
    // Every point scored is a step towards the next star: fifteen of them make one. Stepping the
    // counter once per point through its setter gives the same stars; this writes it once.
    if (points > 0) {
        const int total = Times.get() + points;
        for (int s = 0; s < total / kTimesPerStar; ++s) Stars = Stars + 1;
        Times = total % kTimesPerStar;
    }

    // Until a first game has ended there is no best score to beat; the end of that game sets it.
    const int best = HighestScore;
    if (best == 0) return;
    if (now <= best || now < 1) return;

    HighestScore = now;
    count = count + 1;
    if (count != 1) return;

    // First raise in this game: celebrate once; later raises only move the labels.
    plat::Object* panel = highScoreBeatPanel.get();
    if (panel) {
        panel->SetActive(true);
        if (plat::ParticleBurst* burst = highscoreParticle.get()) burst->Play();
        if (panel->childCount() > 0) PanelOn_Aim(panel->GetChild(0));
    } else if (plat::ParticleBurst* burst = highscoreParticle.get()) {
        burst->Play();
    }
    Invoke("DisableHightScorePanel", kNewBestShownSeconds);
}

void ScoreManager::PanelOn_Aim(plat::Object* panel) {
    if (!panel) return;
    plat::World* world = panel->world();
    if (!world) return;
    world->tweens().DOScale(panel, plat::Vec3::one(), kBadgeGrowSeconds);
}

void ScoreManager::DisableHightScorePanel() {
    plat::Object* panel = highScoreBeatPanel.get();
    if (!panel) return;
    panel->SetActive(false);
    if (panel->childCount() == 0) return;
    plat::Object* badge = panel->GetChild(0);
    // A grow still running would otherwise undo the reset on its next step.
    if (plat::World* world = badge->world()) world->tweens().Kill(badge);
    badge->transform.localScale = {kBadgeRestScale, kBadgeRestScale, kBadgeRestScale};
}

void ScoreManager::UpdateHighestScore() {
    const int stars = Stars;
    show(gameOverStarText, stars);
    show(homeScreenStarText, stars);
    show(gamePlayStarText, stars);
    show(gamePlayHighestScoreTxt, HighestScore);
    const int now = currentScore;
    show(gamePlayCurrentScoreTxt, now);
    show(gameOverCurrentScoreTxt, now);
    show(homeScreenHighestScoreTxt, HighestScore);
}

void ScoreManager::UpdateStars() {
    const int stars = Stars;
    show(gamePlayStarText, stars);
    show(gameOverStarText, stars);
    punch(gamePlayStarText);
    punch(gameOverStarText);
}

void ScoreManager::UpdateTimes() {
    if (Times < kTimesPerStar) return;
    Stars = Stars + 1;
    // Its own setter runs this again, finds 0 and stops.
    Times = 0;
}

void ScoreManager::ResetGameplayCurrentScore() {
    const int now = currentScore;
    show(gamePlayCurrentScoreTxt, now);
    show(gameOverCurrentScoreTxt, now);
}

void ScoreManager::WinterPurchaseBtn() {
    if (Stars >= kWinterPrice) {
        Stars = Stars - kWinterPrice;
    } else if (plat::Text* t = notEnoughtStarsText.get()) {
        t->setText("Not Enough Stars");
    }
}

void ScoreManager::ShareBtn() {
    playButtonTap();
    plat::Log::Info("Share btn working");
    plat::ShareSheet::share({"", "Plenquoru ", "Plenquor Puzzle Game \n " + std::to_string(tempCurrentScore), ""});
}

plat::Routine ScoreManager::EmptyText() {
    co_await plat::WaitForSeconds(kNotEnoughStarsSeconds);
    if (plat::Text* t = notEnoughtStarsText.get()) t->setText("");
}
