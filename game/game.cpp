#include "game/game.h"

#include <exception>
#include <string>

#include "board/block.h"
#include "persistence/matrix_handler.h"
#include "persistence/score_manager.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace {
const plat::PrefText kThemes{"Themes", "Blue"};
// The theme the board and pieces are drawn in (the theme manager keeps it).
const plat::PrefText kCurentTheme{"CurentThemes_2", "Classic"};
const plat::PrefInt kSuperBlock{"superBlock", 2};
const plat::PrefInt kRevivePanel{"revivepanel", 0};

void setActive(const plat::Ref<plat::Object>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

Game* Game::Instance() {
    if (Game* g = instance_.get()) return g;
    plat::Log::Error("Game is null");
    return nullptr;
}

void Game::Describe(plat::TypeBuilder<Game>& t) {
    t.field("rotateImage", &Game::rotateImage)
        .field("gameOverPanel", &Game::gameOverPanel)
        .field("revivePanel", &Game::revivePanel)
        .field("messagePanel", &Game::messagePanel)
        .field("panel", &Game::panel)
        .field("rateUsPanel", &Game::rateUsPanel)
        .field("blockModel", &Game::blockModel)
        .field("blockModel_1", &Game::blockModel_1)
        .field("cellMode", &Game::cellMode)
        .field("parentsBlockQueue", &Game::parentsBlockQueue)
        .field("superBlockParent", &Game::superBlockParent)
        .field("parentsBoard", &Game::parentsBoard)
        .field("botleftBoardPos", &Game::botleftBoardPos)
        .field("toprightBoardPos", &Game::toprightBoardPos)
        .field("superBlockNumber", &Game::superBlockNumber)
        .field("scoreManager", &Game::scoreManager)
        .field("matrixHandler", &Game::matrixHandler)
        .op("InitialStart", &Game::InitialStart)
        .op("UpdateSize", &Game::UpdateSize)
        .op("UpdateGamePlay", &Game::UpdateGamePlay)
        .op("OnTouchDown", &Game::OnTouchDown)
        .op("OnTouchUp", &Game::OnTouchUp)
        .op("DisableAllRotateSprite", &Game::DisableAllRotateSprite);
}

Game::Game() : board(std::make_shared<BoardGrid>()) {
    // Every clear gathers at most the whole board, twice over when two clears overlap; with the
    // room made now no routine step has to grow these lists.
    listAct.reserve(2 * BoardGrid::kSize * BoardGrid::kSize);
    listBlockQueue.reserve(3);
    superBlock.reserve(1);
}

void Game::Awake() {
    instance_ = plat::Ref<Game>(this);
    // The holder's place in the scene is where the queue rests; a slide always returns there.
    if (parentsBlockQueue) queueRestPos = parentsBlockQueue->transform.position();
    InstallDump();
}

void Game::Start() {
    isrotationOn = false;
    for (const auto& img : rotateImage) setActive(img, false);
    gameType = static_cast<GameType>(static_cast<int>(GameStatus));
    myCurentTheme = kCurentTheme.get();
    numOfSuperBlock = GetSuperBlock();
    if (superBlockNumber) superBlockNumber->setText(std::to_string(numOfSuperBlock));
}

void Game::Update() {
    // A keyboard shortcut for testers: three single cells, at any moment of play.
    if (plat::Input::GetKeyDown(plat::Key::R) && parentsBlockQueue && boardSpriteBoard[0][0]) CreateReviveBlock();
}

void Game::OnDestroy() {
    if (instance_.getUnchecked() == this) instance_.reset();
}

float Game::CellSpriteScale() { return kThemes.get() == "Blue" ? 0.85f : 0.75f; }

void Game::UpdateSize() {
    plat::World* world = plat::World::current();
    plat::Object* boardObj = world ? world->Find("Board") : nullptr;
    if (!boardObj) return;
    const float s = CellSpriteScale();
    for (plat::Object* child : boardObj->children()) child->transform.localScale = {s, s, s};
}

int Game::GetSuperBlock() { return kSuperBlock.get(); }
void Game::SetSuperBlock(int value) { kSuperBlock.set(value); }

void Game::InitialStart() {
    if (boardSpriteBoard[0][0]) {
        // One game per scene: a second start would stack a second set of cells on the board.
        plat::Log::Warning("InitialStart: a game has already started in this scene");
        return;
    }
    InitSpriteBoard();
    ResetBoard();
    createNewBlockQueue();
    CreateSuperBlockBoard();
    CreateNewSuperBlock();
    ResetHightLightBoard();
    CheckEndGame2();

    if (plat::World* world = plat::World::current()) {
        if (plat::Object* gamePlay = world->FindPath("/GameCanvas/GamePlay")) gamePlay->SetActive(true);
        if (plat::Object* home = world->FindPath("/HomeCanvas/Home")) home->SetActive(false);
    }

    if (kRevivePanel.get() == 0) {
        if (restoreSnapshot && restoreSnapshot(*this)) OnSavedBoardRestored();
    } else {
        // The app was left while the revive offer was open: that game is over, its board is not
        // restored. The score keeper zeroes and shows the score.
        kRevivePanel.set(0);
    }
}

void Game::OnSavedBoardRestored() { StartCoroutine(CheckEndGame()); }
