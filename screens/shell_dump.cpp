/*
 * Adds the screens' state to a JSON dump by wrapping whatever hook was installed before.
 * InstallShellDump saves the old hook and puts dumpShell in its place; dumpShell runs the old one
 * first, then writes into the same object. Objects that are absent from the scene leave their keys
 * out, so a missing key differs from false.
 */
#include "screens/shell_dump.h"

#include "pieces/theme_prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "screens/skin_catalogue.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "persistence/score_manager.h"
#include "platform/automation/script_driver.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/ui/touch_item.h"
#include "screens/game_manager.h"
#include "game/play_area.h"

namespace {

using Json = nlohmann::ordered_json;
using DumpFn = void (*)(Json&);

// The hook found at installation; empty when there was none, which dumpShell tests before calling.
std::function<void(Json&)> gPrevious;
bool gInside = false;

// Keyed by scene path, with the object's own flag: a panel under a hidden parent can still read
// true.
void addPanel(Json& panels, const plat::Ref<plat::Object>& o) {
    if (o) panels[o->path()] = o->activeSelf();
}

void dumpShell(Json& out) {
    // Another hook may have chained this one inside itself; run each part once.
    if (gInside) return;
    // Raised only around the chained call. If that hook calls dumpShell again, the inner call
    // returns at once and the outer one goes on to write its keys, so a loop of hooks ends.
    gInside = true;
    if (gPrevious) gPrevious(out);
    gInside = false;

    GameManager* gm = GameManager::Instance.get();
    // Without a game manager the dump holds just what the earlier hook wrote.
    if (!gm) return;
    // Entries an earlier hook put under "panels" are kept; a value that is no object is replaced,
    // as it could not take keys.
    if (!out.contains("panels") || !out["panels"].is_object()) out["panels"] = Json::object();
    Json& panels = out["panels"];
    for (const auto* p : {&gm->splashScreen, &gm->homeScreenPanel, &gm->themeScreenPanel, &gm->settingScreenPanel,
                          &gm->gameplayPanel, &gm->pausePanelBtns, &gm->dailyRewardPanel, &gm->highScoreBeatPanel,
                          &gm->adsLoadingPanel})
        addPanel(panels, *p);

    Json shell = Json::object();
    if (plat::World* w = plat::World::current()) {
        for (const char* path : {"/TutorialCanvas", "/TutorialCanvas/FirstPanel", "/TutorialCanvas/SecondPanel",
                                 "/TutorialCanvas/ThirdPanel"})
            if (plat::Object* o = w->FindPath(path)) panels[path] = o->activeSelf();
    }
    // Needs no game object from here: the lookup is asked with null and the key is left out if it
    // finds nothing.
    if (plat::TouchItem* t = shell::PlayAreaTouchItem(nullptr)) shell["playAreaTouch"] = t->enabled;
    if (ScoreManager* sm = ScoreManager::_instance.get(); sm && sm->gamePlayCurrentScoreTxt)
        shell["scoreLabel"] = sm->gamePlayCurrentScoreTxt->text();
    out["shell"] = std::move(shell);

    // The skin screen and what the skin and theme have made of the shell.
    Json skins = Json::object();
    skins["current"] = gm->CurrentTheme.get();
    skins["theme"] = theme_prefs::CurentThemes_2.get();
    if (const plat::SpriteRenderer* bg = gm->mainBgSpriteRenderer.get()) skins["background"] = bg->sprite;
    // The first label alone is sampled, as red, green, blue and alpha.
    if (!gm->texts.empty() && gm->texts[0]) {
        const plat::Color c = gm->texts[0]->color;
        skins["labelColour"] = {c.r, c.g, c.b, c.a};
    }
    if (plat::World* w = plat::World::current()) {
        if (plat::Object* o = w->FindPath("/SkinCanvas/NotEnoughStars")) skins["notEnoughStars"] = o->activeSelf();
        if (plat::Object* o = w->FindPath("/SkinCanvas/NotEnoughStars/Amount"))
            if (const plat::Text* t = o->GetComponent<plat::Text>()) skins["amountText"] = t->text();
        Json buy = Json::object();
        // One entry for each priced skin whose button is found at its path, such as
        // ".../Skins/Fall/Buy"; false means present but hidden.
        for (const auto& p : skin_catalogue::kPriced)
            if (plat::Object* o = w->FindPath(std::string("/SkinCanvas/SkinScreen/Skins/") + p.name + "/Buy"))
                buy[p.name] = o->activeSelf();
        skins["buyButtons"] = std::move(buy);
    }
    out["skins"] = std::move(skins);
}

}  // namespace

namespace shell {

// Calling it twice in a row is harmless: the second call finds dumpShell already in the hook and
// returns, where saving it as its own predecessor would lose the earlier dump. The target lookup
// gives null for an empty hook or one of another type, and installation then goes ahead.
void InstallShellDump() {
    auto& hook = plat::ScriptDriver::gameDump;
    if (const DumpFn* f = hook.target<DumpFn>(); f && *f == &dumpShell) return;
    gPrevious = hook;
    hook = &dumpShell;
}

}  // namespace shell
