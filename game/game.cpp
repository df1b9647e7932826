#include "game/game.h"

#include <exception>
#include <string>

#include "pieces/test_keys.h"
#include "pieces/block.h"
#include "pieces/theme_prefs.h"
#include "persistence/matrix_handler.h"
#include "persistence/score_manager.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/set_active.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace {
const plat::PrefInt kSuperBlock{"superBlock", 2};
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
        .op("DisableAllRotateSprite", &Game::DisableAllRotateSprite)
        .op("RotateButton", &Game::RotateButton)
        .op("ReviveButton", &Game::ReviveButton)
        .op("RevivePanelOff", &Game::RevivePanelOff)
        .op("SkipButton", &Game::SkipButton)
        .op("LoadDefaultRateUsData", &Game::LoadDefaultRateUsData)
        .op("RateUsLater", &Game::RateUsLater);
}

Game::Game() : board(std::make_shared<BoardGrid>()) {
    // Every clear gathers at most the whole board, twice over when two clears overlap; with the
    // room made now no routine step has to grow these lists.
    listAct.reserve(2 * BoardGrid::kSize * BoardGrid::kSize);
    listBlockQueue.reserve(3);
    superBlock.reserve(1);
    // Clears last half a second and a move takes a few frames: far fewer run at once than this.
    pendingClears.reserve(32);
}

void Game::Awake() {
    instance_ = plat::Ref<Game>(this);
    // The holder's place in the scene is where the queue rests; a slide always returns there.
    if (parentsBlockQueue) queueRestPos = parentsBlockQueue->transform.position();
}

void Game::Start() {
    isrotationOn = false;
    for (const auto& img : rotateImage) plat::SetActive(img, false);
    gameType = static_cast<GameType>(static_cast<int>(GameStatus));
    myCurentTheme = theme_prefs::CurentThemes_2.get();
    numOfSuperBlock = GetSuperBlock();
    if (superBlockNumber) superBlockNumber->setText(std::to_string(numOfSuperBlock));
    // The allowance as the remote configuration holds it now; an activation later in the scene
    // resets it again.
    rotateCounter = rotationAllowance();
}

void Game::Update() {
    // A keyboard shortcut for testers: three single cells, at any moment of play.
    if (TestKeys::enabled && plat::Input::GetKeyDown(plat::Key::R) && parentsBlockQueue && boardSpriteBoard[0][0])
        CreateReviveBlock();
}

void Game::RotateButton() {
    if (!isrotationOn) {
        rewardKindChosen(RewardADSType::RotateVideoADS);
        if (showRotateVideo)
            showRotateVideo();
        else
            plat::Log::Warning("RotateButton: no rewarded video to pay for a rotation");
        return;
    }
    // This press uses one free rotation; the last one switches the button to its video face.
    if (rotateCounter >= 2) {
        --rotateCounter;
    } else {
        rotateCounter = 0;
        isrotationOn = false;
    }
    isRotatrion = true;
    for (const auto& piece : listBlockQueue) {
        if (!piece || piece->blockType == BlockType::I1 || piece->blockType == BlockType::O) continue;
        const int slot = piece->queueBlockIndex;
        if (slot < 0 || slot >= static_cast<int>(rotateImage.size()) || !rotateImage[static_cast<std::size_t>(slot)]) continue;
        plat::Object* marker = rotateImage[static_cast<std::size_t>(slot)].get();
        marker->transform.setPosition({piece->transform().position().x + 0.25f, -6.f, 0.f});
        marker->SetActive(true);
    }
    setRotateButtonClickable(false);
}

void Game::OnDestroy() {
    if (instance_.getUnchecked() == this) instance_.reset();
}

float Game::CellSpriteScale() { return theme_prefs::Themes.get() == "Blue" ? 0.85f : 0.75f; }

void Game::UpdateSize() {
    plat::World* world = plat::World::current();
    plat::Object* boardObj = world ? world->Find("Board") : nullptr;
    if (!boardObj) return;
    const float s = CellSpriteScale();
    for (plat::Object* child : boardObj->children()) child->transform.localScale = {s, s, s};
}

int Game::GetSuperBlock() { return kSuperBlock.get(); }
void Game::SetSuperBlock(int value) { kSuperBlock.set(value); }

void Game::InitialStart() { StartBoard(true); }

void Game::StartBoard(bool restoreSaved) {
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

    if (revivePnaelData.get() == 0) {
        if (restoreSaved && restoreSnapshot(*this)) OnSavedBoardRestored();
    } else {
        // The app was left while the revive offer was open: that game is over, its board is not
        // restored. The score keeper zeroes and shows the score.
        revivePnaelData.set(0);
    }
}

void Game::OnSavedBoardRestored() { StartCoroutine(CheckEndGame()); }
