// Picking a piece up, dragging it with the drop preview, and the release: the piece either
// travels onto the board and is written into it, or flies back to its home.
#include <algorithm>
#include <exception>
#include <string>

#include "board/board_rules.h"
#include "pieces/block.h"
#include "pieces/config.h"
#include "game/game.h"
#include "persistence/savedata.h"
#include "persistence/score_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/set_active.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace {

constexpr int N = BoardGrid::kSize;
// The drag waits this long after the press before it follows the finger, so the lift has begun.
constexpr float kDragDelay = 0.05f;

// A piece that is gone, or whose destruction is already requested for the end of this frame.
bool usable(const Block* piece) { return piece && !piece->gameObject()->isDestroyed(); }

plat::Object* childOf(plat::Object* obj, int index) {
    return obj && obj->childCount() > index ? obj->GetChild(index) : nullptr;
}

// A board cell that a piece now covers. A clear still shrinking it gives it up, so the new cell
// shows at its full size and without the clear's flash.
void takeBackFromClear(Game& game, plat::SpriteRenderer& cell, int x, int y) {
    if (game.clearOwner[x][y] == 0) return;
    game.clearOwner[x][y] = 0;
    const float s = Game::CellSpriteScale();
    cell.transform().localScale = {s, s, s};
    plat::SetActive(childOf(cell.gameObject(), 1), false);
}

}  // namespace

// ---- Geometry ----

board::Frame Game::BoardFrame() const {
    return {botleftBoardPos.x, botleftBoardPos.y, toprightBoardPos.x, toprightBoardPos.y, Config::CELL_SIZE};
}

bool Game::IsOverBoard(plat::Vec3 p) const { return board::IsOverBoard(BoardFrame(), p.x, p.y); }

Game::BoardCell Game::SnappedCell(plat::Vec3 p) const {
    const board::Cell c = board::SnappedCell(BoardFrame(), p.x, p.y);
    return {c.x, c.y};
}

bool Game::FitsAt(const BoardGrid& b, const CellMask& shape, int w, int h, int cx, int cy) {
    return board::FitsAt(b, shape, w, h, cx, cy);
}

plat::Vec3 Game::DropTarget(BoardCell c, float z) const {
    // A piece's position is its lower-left corner, so it comes to rest on the cell's corner.
    return {botleftBoardPos.x + static_cast<float>(c.x) * Config::CELL_SIZE,
            botleftBoardPos.y + static_cast<float>(c.y) * Config::CELL_SIZE, z};
}

// ---- Shared with the clears ----

void Game::AddScore(int points) {
    ScoreManager* keeper = scoreManager ? scoreManager.get() : ScoreManager::_instance.get();
    if (!keeper) {
        plat::Log::Warning("Game: no score keeper; " + std::to_string(points) + " points not counted");
        return;
    }
    keeper->UpdateCurrentScore(points);
}

void Game::PlaySoundEffect(std::string_view effect) {
    playSoundEffect(effect);
}

void Game::HandBoardToSnapshot() {
    // No error when the snapshot component is absent: the game plays on without saving.
    if (savedata* s = savedata::_instance.get()) s->dataArray = board;
}

// ---- Touch ----

plat::Vec3 Game::GetTouchPos() {
    plat::Vec3 result{0.f, 0.f, 0.f};
    try {
        const plat::Camera* camera = plat::Camera::main.get();
        if (!camera) throw std::runtime_error("no main camera");
        // A touch screen wins over the mouse wherever the game runs, so a desktop with a touch
        // screen plays like a phone.
        if (plat::Input::touchCount() > 0)
            result = camera->ScreenToWorldPoint(plat::Input::GetTouch(0).position);
        else
            result = camera->ScreenToWorldPoint(plat::Input::mousePosition());
    } catch (const std::exception& e) {
        plat::Log::Error(std::string("Err: ") + e.what());
    }
    return result;
}

void Game::OnTouchDown() {
    if (listBlockQueue.empty() || currSelectionBlock) return;
    const plat::Vec3 touch = GetTouchPos();
    const plat::Vec3 point{touch.x, touch.y, 0.f};

    bool superBlockTried = false;
    for (std::size_t i = 0; i < listBlockQueue.size(); ++i) {
        Block* piece = listBlockQueue[i].get();
        if (usable(piece) && piece->CheckPointIn(point)) {
            PlaySoundEffect("TakeBlockSound");
            currSelectionBlock = plat::Ref<Block>(piece);
            tempIndex = static_cast<int>(i);
            piece->blockState = Block::BLOCKSTATE::SELECT;
            piece->StartCoroutine(piece->UpdateSetSelection(point));
            curentSelectedBlock = std::string(Block::kKindBlock);
            StartCoroutine(UpdateBlockSelection(currSelectionBlock));
            return;
        }
        if (superBlockTried) continue;
        superBlockTried = true;
        // The super block is tried right after the first queue piece that misses, and only while
        // one is owned. One whose drop is being cleared is already destroyed and never taken.
        Block* super = superBlock.empty() ? nullptr : superBlock.front().get();
        if (usable(super) && numOfSuperBlock != 0 && super->CheckPointIn(point)) {
            currSelectionBlock = plat::Ref<Block>(super);
            super->blockState = Block::BLOCKSTATE::SELECT;
            super->StartCoroutine(super->UpdateSetSelection_2(point));
            curentSelectedBlock = std::string(Block::kKindSuperBlock);
            StartCoroutine(UpdateBlockSelection(currSelectionBlock));
            return;
        }
    }
}

plat::Routine Game::UpdateBlockSelection(plat::Ref<Block> block) {
    co_await plat::WaitForSeconds(kDragDelay);
    for (;;) {
        // The drag belongs to one piece: once that piece is let go (a quick tap, then a press on
        // another piece within the delay) or is settling onto the board, this routine is done.
        Block* piece = block.get();
        if (!piece || currSelectionBlock.get() != piece || settlingBlock.get() == piece) co_return;
        piece->SetSelectionPos(GetTouchPos());
        const plat::Vec3 p = piece->transform().position();
        ClearHolBoard();
        if (IsOverBoard(p) && piece->array) {
            const BoardCell c = SnappedCell(p);
            if (FitsAt(*board, *piece->array, piece->w, piece->h, c.x, c.y))
                for (int dx = 0; dx < piece->w; ++dx)
                    for (int dy = 0; dy < piece->h; ++dy)
                        if (piece->array->at(dx, dy) != 0)
                            if (plat::SpriteRenderer* cell = highLightSpriteBoard[c.x + dx][c.y + dy].get())
                                cell->gameObject()->SetActive(true);
        }
        co_await plat::NextFrame{};
    }
}

void Game::OnTouchUp() {
    Block* piece = currSelectionBlock.get();
    // A piece already accepted is on its way to the board; a second release changes nothing.
    if (!piece || settlingBlock.get() == piece) return;
    const std::string kind = curentSelectedBlock;

    piece->SetSelectionPos(GetTouchPos());
    const plat::Vec3 p = piece->transform().position();

    if (!IsOverBoard(p)) {
        PlaySoundEffect("TakeBlockSound");
        piece->SetUnSelection(kind, isRotatrion);
        curentSelectedBlock.clear();
        currSelectionBlock.reset();
        return;
    }

    const BoardCell c = SnappedCell(p);
    if (!piece->array || !FitsAt(*board, *piece->array, piece->w, piece->h, c.x, c.y)) {
        piece->SetUnSelection(kind, false);
        curentSelectedBlock.clear();
        currSelectionBlock.reset();
        ClearHolBoard();
        PlaySoundEffect("RightBlockSound");
        return;
    }

    settlingBlock = plat::Ref<Block>(piece);
    piece->TagToPos(DropTarget(c, piece->transform().position().z), kind);
    piece->xTag = c.x;
    piece->yTag = c.y;
    DisableRotateImage(piece->queueBlockIndex);
    plat::SetActive(childOf(childOf(piece->gameObject(), 0), 0), true);
    AddScore(board::PlacementPoints(*piece->array));
    PlaySoundEffect("RightBlockSound");
}

void Game::ReturnHeldPiece() {
    Block* piece = currSelectionBlock.get();
    if (!piece || settlingBlock.get() == piece) return;
    piece->SetUnSelection(curentSelectedBlock, false);
    curentSelectedBlock.clear();
    currSelectionBlock.reset();
    ClearHolBoard();
}

// ---- Placement ----

void Game::FinishTagPos(const std::string& selectedBlock) {
    // The piece that was accepted on release; without one, the selected piece, as a drop that
    // was started by hand (not through a release) expects.
    Block* piece = settlingBlock ? settlingBlock.get() : currSelectionBlock.get();
    const bool isBlock = selectedBlock == Block::kKindBlock;
    if (!isBlock && selectedBlock != Block::kKindSuperBlock) return;
    if (!piece || !piece->array) {
        plat::Log::Warning("FinishTagPos: no piece is settling onto the board");
        return;
    }
    settlingBlock.reset();
    BoardGrid& b = *board;
    const int x0 = piece->xTag;
    const int y0 = piece->yTag;

    if (isBlock && canVibrate) playPlacementHaptic();

    // Written cell by cell: the drop was validated on release and nothing has written these
    // cells since (a clear only empties cells), but a cell off the board is skipped, never read.
    const char* superSprite = isBlock ? nullptr : SuperBlockSprite(myCurentTheme);
    for (int dx = 0; dx < piece->w; ++dx)
        for (int dy = 0; dy < piece->h; ++dy) {
            const int x = x0 + dx;
            const int y = y0 + dy;
            if (piece->array->at(dx, dy) == 0 || x < 0 || y < 0 || x >= N || y >= N) continue;
            plat::SpriteRenderer* cell = spriteBoard[x][y].get();
            if (cell) {
                takeBackFromClear(*this, *cell, x, y);
                if (isBlock)
                    SetCellSprite(*cell, piece->color);
                else if (superSprite)
                    cell->SetSprite(superSprite);
                cell->gameObject()->SetActive(true);
            }
            b(x, y) = isBlock ? piece->color : piece->type;
            if (isBlock && cell) plat::SetActive(childOf(cell->gameObject(), 0), true);
        }

    if (isBlock) HandBoardToSnapshot();
    ClearHolBoard();
    if (plat::World* world = plat::World::current()) world->Destroy(piece->gameObject());
    listBlockQueue.erase(std::remove(listBlockQueue.begin(), listBlockQueue.end(), plat::Ref<Block>(piece)),
                         listBlockQueue.end());
    currSelectionBlock.reset();
    curentSelectedBlock.clear();

    if (isBlock) {
        isRotatrion = false;
        if (rotateCounter != 0) showRotateVideoImage();
        setRotateButtonClickable(true);
        DisableAllRotateSprite();

        // The piece on the board and its points in the score: a save now matches, whatever
        // happens before its clear has scored.
        saveGame();
        const board::ClearPlan plan = board::FindClears(b);
        StartCoroutine(DestroyRowCol(plan.rows, plan.cols));
        return;
    }

    // The super block: its row and column go, whatever they hold. Whether it earns the
    // empty-board bonus is settled by this drop alone: not when it fell on an otherwise empty
    // board (there is nothing to earn a super block back with).
    const board::SuperBlockPlan plan = board::PlanSuperBlock(b, x0, y0);
    isEmpty = plan.otherwiseEmpty;
    board::ApplySuperBlock(b, plan);
    StartCoroutine(DestroyRowCol_SuperBlock(plan.rows, plan.cols));
}
