/*
 * Pairs the priced skins with the scene's buy buttons by index and turns a press into a purchase
 * or a refusal. Awake copies the names from the catalogue, Start shows and wires the buttons of
 * skins not yet bought, and each press then runs PurchaseBtn with the price and name captured at
 * that time. Update keeps the star label in step with the score keeper.
 */
#include "screens/purchase_btns.h"

#include "persistence/score_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/skin_catalogue.h"
#include "screens/sound_seam.h"

namespace {
constexpr float kNotEnoughShownSeconds = 2.0f;
}

void PurchaseBtns::Describe(plat::TypeBuilder<PurchaseBtns>& t) {
    t.field("btnArr", &PurchaseBtns::btnArr)
        .field("scoreManager", &PurchaseBtns::scoreManager)
        .field("notEnoughStarsPanel", &PurchaseBtns::notEnoughStarsPanel)
        .field("amountText", &PurchaseBtns::amountText)
        .field("starsText", &PurchaseBtns::starsText)
        .op("HideAllPurchaseBtns", &PurchaseBtns::HideAllPurchaseBtns)
        .op("NotEnoughStarsFun", &PurchaseBtns::NotEnoughStarsFun);
}

// Must run before Start, which walks btnStr. The names keep the catalogue's order, so index i
// means the same skin in btnStr, kPriced and btnArr.
void PurchaseBtns::Awake() {
    for (const skin_catalogue::Priced& p : skin_catalogue::kPriced) btnStr.emplace_back(p.name);
}

// Null both for an index past the wired buttons and for an empty slot, so callers may loop over
// every priced skin.
plat::Object* PurchaseBtns::button(std::size_t i) const {
    return i < btnArr.size() && btnArr[i] ? btnArr[i]->gameObject() : nullptr;
}

void PurchaseBtns::HideAllPurchaseBtns() {
    for (std::size_t i = 0; i < btnStr.size(); ++i)
        if (plat::Object* b = button(i)) b->SetActive(false);
}

void PurchaseBtns::Start() {
    HideAllPurchaseBtns();
    if (btnArr.size() != btnStr.size())
        plat::Log::Warning("PurchaseBtns: " + std::to_string(btnArr.size()) + " buy buttons for " +
                           std::to_string(btnStr.size()) + " priced skins; the missing ones are not offered");
    // The listener holds references rather than raw pointers and looks the component up again at
    // each press, doing nothing once it is gone.
    const plat::Ref<PurchaseBtns> self(this);
    for (std::size_t i = 0; i < btnStr.size(); ++i) {
        plat::Object* b = button(i);
        // A bought skin gets no listener and stays hidden from the call above.
        if (!b || skin_catalogue::IsBought(btnStr[i])) continue;
        b->SetActive(true);
        const int price = skin_catalogue::kPriced[i].price;
        const std::string name = btnStr[i];
        const plat::Ref<plat::Object> go(b);
        btnArr[i]->AddListener([self, price, name, go] {
            if (PurchaseBtns* p = self.get()) p->PurchaseBtn(price, name, go.get());
        });
    }
}

void PurchaseBtns::Update() {
    plat::Text* t = starsText.get();
    const ScoreManager* keeper = scoreManager ? scoreManager.get() : ScoreManager::_instance.get();
    // Only while the screen shows, and only a changed count is written (a read of the store each frame).
    if (!t || !keeper || !t->gameObject()->activeInHierarchy()) return;
    const int stars = keeper->Stars;
    // The shown count starts at -1, so a first count of 0 is written too. While the label is
    // hidden nothing is remembered, and a change made then appears once it shows.
    if (stars == shownStars_) return;
    shownStars_ = stars;
    t->setText(std::to_string(stars));
}

void PurchaseBtns::PurchaseBtn(int amount, const std::string& str, plat::Object* go) {
    shell_sound::ButtonTapSound();
    ScoreManager* keeper = scoreManager ? scoreManager.get() : ScoreManager::_instance.get();
    if (!keeper) {
        plat::Log::Warning("PurchaseBtns: no score keeper in this scene");
        return;
    }
    // An exact match is enough: 1000 stars buy a skin priced 1000 and leave 0, while 999 lead to
    // the panel with "1000" on it.
    if (keeper->Stars >= amount) {
        skin_catalogue::MarkBought(str);
        keeper->Stars = keeper->Stars - amount;
        if (go) go->SetActive(false);
        return;
    }
    if (plat::Text* t = amountText.get()) t->setText(std::to_string(amount));
    NotEnoughStarsFun();
}

void PurchaseBtns::NotEnoughStarsFun() {
    if (plat::Object* p = notEnoughStarsPanel.get()) p->SetActive(true);
    StartCoroutine(DisableText());
}

plat::Routine PurchaseBtns::DisableText() {
    co_await plat::WaitForSeconds(kNotEnoughShownSeconds);
    // Looked up afresh after the wait, since the panel may have gone meanwhile.
    if (plat::Object* p = notEnoughStarsPanel.get()) p->SetActive(false);
}
