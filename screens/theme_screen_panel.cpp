/*
 * Wires a listener to the Use buttons and turns a press into a skin change: ownership check,
 * background picture, theme name, board redraw, marks, closed panel. Awake copies the skin names
 * that Start pairs with the buttons by position, and the same index later picks the background.
 * The shell behind GameManager::Instance holds the theme name that ShowInUse compares with the
 * list.
 */
#include "screens/theme_screen_panel.h"

#include "game/game.h"
#include "game/service_seams.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "screens/game_manager.h"
#include "screens/skin_catalogue.h"
#include "screens/sound_seam.h"

void ThemeScreenPanel::Describe(plat::TypeBuilder<ThemeScreenPanel>& t) {
    t.field("useButtons", &ThemeScreenPanel::useButtons)
        .field("game", &ThemeScreenPanel::game)
        .field("panel", &ThemeScreenPanel::panel)
        .field("inUseMarks", &ThemeScreenPanel::inUseMarks)
        .op("ShowHideThemePanel", &ThemeScreenPanel::ShowHideThemePanel);
}

void ThemeScreenPanel::Awake() {
    currentThemeStr.assign(skin_catalogue::kSkins.begin(), skin_catalogue::kSkins.end());
}

void ThemeScreenPanel::Start() {
    if (useButtons.size() != currentThemeStr.size())
        plat::Log::Warning("ThemeScreenPanel: " + std::to_string(useButtons.size()) + " use buttons for " +
                           std::to_string(currentThemeStr.size()) + " skins; the missing ones do nothing");
    const plat::Ref<ThemeScreenPanel> self(this);
    // Stops at the shorter list: with 10 skins and 8 buttons, indexes 0 to 7 are wired and the
    // last two skins get no listener.
    for (std::size_t i = 0; i < currentThemeStr.size() && i < useButtons.size(); ++i) {
        if (!useButtons[i]) continue;
        const int index = static_cast<int>(i);
        const std::string name = currentThemeStr[i];
        // Index and name are captured by value because the loop's variables are gone by the time
        // of a press; the reference is checked in case the component is gone too.
        useButtons[i]->AddListener([self, index, name] {
            if (ThemeScreenPanel* p = self.get()) p->UseBtn(index, name);
        });
    }
    ShowInUse();
}

void ThemeScreenPanel::UseBtn(int index, const std::string& name) {
    shell_sound::ButtonTapSound();
    // The refusals below all return before the first change, so the old theme stays in use and the
    // panel stays as it was.
    if (!skin_catalogue::IsOwned(name)) {
        plat::Log::Warning("UseBtn: skin " + name + " is not bought");
        return;
    }
    GameManager* shell = GameManager::Instance.get();
    if (!shell) {
        plat::Log::Warning("UseBtn: no app shell in this scene");
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= shell->backgroundsSprites.size()) {
        plat::Log::Warning("UseBtn: no background picture for skin " + std::to_string(index) + " (" + name + ")");
        return;
    }
    if (shell->mainBgSpriteRenderer) shell->mainBgSpriteRenderer->SetSprite(shell->backgroundsSprites[static_cast<std::size_t>(index)]);
    // Must precede ShowInUse, which reads this value back to choose the mark.
    shell->CurrentTheme = name;
    // A game set in the scene wins over the global instance; without a built board the redraw is
    // skipped.
    if (Game* g = game ? game.get() : Game::instance_.get(); g && g->BoardBuilt()) g->UpdateGamePlay();
    ShowInUse();
    ShowHideThemePanel();
}

void ThemeScreenPanel::ShowHideThemePanel() {
    shell_sound::ButtonTapSound();
    plat::Object* screen = panel ? panel.get() : gameObject();
    if (!screen->activeSelf()) {
        ShowInUse();
        screen->SetActive(true);
        return;
    }
    screen->SetActive(false);
    // Closing never fails on the banner's account.
    try {
        shell_services::showBanner();
    } catch (...) {
    }
}

void ThemeScreenPanel::ShowInUse() {
    const GameManager* shell = GameManager::Instance.get();
    const std::string inUse = shell ? shell->CurrentTheme.get() : std::string();
    // Marks and names are matched by position; a mark past the last name is switched off.
    for (std::size_t i = 0; i < inUseMarks.size(); ++i)
        if (plat::Object* mark = inUseMarks[i].get())
            mark->SetActive(i < currentThemeStr.size() && currentThemeStr[i] == inUse);
}
