#pragma once
// The skin screen's buy buttons: one over the Use button of each priced skin until it is bought.
// Buying spends the price in stars and records the purchase; too few stars show the price asked
// on a small panel for two seconds.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "persistence/score_manager.h"

class PurchaseBtns : public plat::Component {
public:
    // Filled when the component is created: the six priced skins in buy order.
    std::vector<std::string> btnStr;

    // ---- Set up in the scene ----
    std::vector<plat::Ref<plat::Button>> btnArr;  // same order as btnStr
    plat::Ref<ScoreManager> scoreManager;
    plat::Ref<plat::Object> notEnoughStarsPanel;
    plat::Ref<plat::Text> amountText;
    // The screen's own star count, kept up with the store.
    plat::Ref<plat::Text> starsText;

    void HideAllPurchaseBtns();
    // Buys the skin for amount stars and hides its button, or shows the price asked.
    void PurchaseBtn(int amount, const std::string& str, plat::Object* go);
    // Shows the not-enough-stars panel; it hides itself two seconds later.
    void NotEnoughStarsFun();
    plat::Routine DisableText();

    static void Describe(plat::TypeBuilder<PurchaseBtns>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    plat::Object* button(std::size_t i) const;
    int shownStars_ = -1;
};
