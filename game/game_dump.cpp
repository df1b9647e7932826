// The game's part of the headless state dump: the board, the queue, the super block, the
// selection, the rotate state and the panels, read straight from the controller's fields.
#include <functional>

#include <nlohmann/json.hpp>

#include "pieces/block.h"
#include "game/game.h"
#include "platform/store/prefs.h"
#include "platform/automation/script_driver.h"
#include "platform/engine/object.h"

namespace {

using Json = nlohmann::ordered_json;

const char* stateName(Block::BLOCKSTATE s) {
    switch (s) {
        case Block::BLOCKSTATE::QUEUE: return "QUEUE";
        case Block::BLOCKSTATE::SELECT: return "SELECT";
        case Block::BLOCKSTATE::INBOARD: return "INBOARD";
        case Block::BLOCKSTATE::SUPERBLOCK: return "SUPERBLOCK";
    }
    return "?";
}

Json vec(plat::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json pieceJson(const Block& piece) {
    Json j;
    j["slot"] = piece.queueBlockIndex;
    j["blockType"] = static_cast<int>(piece.blockType);
    j["rotateIndex"] = piece.curentRotateIndex;
    j["w"] = piece.w;
    j["h"] = piece.h;
    j["mask"] = piece.array ? Json(piece.array->rowsTopFirst()) : Json::array();
    j["color"] = piece.color;
    j["state"] = stateName(piece.blockState);
    j["position"] = vec(piece.transform().position());
    return j;
}

std::function<void(Json&)> gPrevious;
bool gInstalled = false;

void dumpGame(Json& out) {
    if (gPrevious) gPrevious(out);
    Game* game = Game::instance_.get();
    if (!game) return;

    Json board = Json::array();
    for (int x = 0; x < BoardGrid::kSize; ++x) {
        Json column = Json::array();
        for (int y = 0; y < BoardGrid::kSize; ++y) column.push_back((*game->board)(x, y));
        board.push_back(std::move(column));
    }
    out["board"] = std::move(board);
    out["boardCorners"] = {{"botleftBoardPos", vec(game->botleftBoardPos)}, {"toprightBoardPos", vec(game->toprightBoardPos)}};

    Json queue = Json::array();
    for (const auto& piece : game->listBlockQueue)
        if (piece) queue.push_back(pieceJson(*piece));
    out["queue"] = std::move(queue);

    bool present = false;
    for (const auto& piece : game->superBlock) present = present || static_cast<bool>(piece);
    out["superBlock"] = {{"count", game->numOfSuperBlock}, {"present", present}};

    if (game->currSelectionBlock && !game->curentSelectedBlock.empty())
        out["selection"] = {{"kind", game->curentSelectedBlock}, {"slot", game->currSelectionBlock->queueBlockIndex}};
    else
        out["selection"] = nullptr;

    out["rotation"] = {{"counter", game->rotateCounter}, {"on", game->isrotationOn}, {"armed", game->isRotatrion}};
    // The queue slots whose rotate marker shows.
    nlohmann::ordered_json markers = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < game->rotateImage.size(); ++i)
        if (const plat::Object* m = game->rotateImage[i].get(); m && m->activeSelf()) markers.push_back(i);
    out["rotation"]["markers"] = markers;

    // Read from the store, where these numbers live, so the dump shows what the next run sees.
    plat::PrefStore& store = plat::Prefs::store();
    out["score"] = {{"current", store.getInt("currentScore", 0)},
                    {"best", store.getInt("HighestScore", 0)},
                    {"stars", store.getInt("Stars", 0)}};

    Json panels = Json::object();
    for (const plat::Ref<plat::Object>* p :
         {&game->gameOverPanel, &game->revivePanel, &game->messagePanel, &game->panel, &game->rateUsPanel})
        if (*p) panels[(*p)->path()] = (*p)->activeSelf();
    out["panels"] = std::move(panels);
}

}  // namespace

void Game::InstallDump() {
    // Once per process, in front of whatever part another component added before: every scene
    // load runs Awake again, and re-adding would lengthen the chain each time.
    auto& hook = plat::ScriptDriver::gameDump;
    if (gInstalled && hook) return;
    gPrevious = gInstalled ? nullptr : hook;
    hook = dumpGame;
    gInstalled = true;
}
