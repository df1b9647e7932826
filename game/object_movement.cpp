/*
 * Polls the pointer every frame and turns a press that begins inside the object's box into a drag,
 * then a release. The drag moves the object and publishes its Block as the game's current
 * selection; the release reads that selection back, so it relies on at least one drag call before
 * it. Start has to run first, because the release judges the drop against the board corners and
 * home position copied there.
 */
#include "game/object_movement.h"

#include "board/board_rules.h"
#include "pieces/block.h"
#include "pieces/config.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "persistence/score_manager.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

void ObjectMovement::Describe(plat::TypeBuilder<ObjectMovement>& t) {
    t.field("curentPos", &ObjectMovement::curentPos)
        .field("toprightBoardPos", &ObjectMovement::toprightBoardPos)
        .field("botleftBoardPos", &ObjectMovement::botleftBoardPos)
        .field("scoreManager", &ObjectMovement::scoreManager)
        .field("colliderSize", &ObjectMovement::colliderSize);
}

void ObjectMovement::Start() {
    curentPos = transform().position();
    if (Game* game = Game::Instance()) {
        toprightBoardPos = game->toprightBoardPos;
        botleftBoardPos = game->botleftBoardPos;
    }
}

void ObjectMovement::Update() {
    const bool down = plat::Input::GetMouseButton();
    if (!dragging_ && down && plat::Camera::main) {
        const plat::Vec3 p = plat::Camera::main->ScreenToWorldPoint(plat::Input::mousePosition());
        const plat::Vec3 lo = transform().position();
        // Only a press that starts on the box picks the object up; a held button sliding onto
        // it does not.
        if (!wasDown_ && p.x >= lo.x && p.x <= lo.x + colliderSize.x && p.y >= lo.y && p.y <= lo.y + colliderSize.y)
            dragging_ = true;
    }
    // The frame of the press already drags. The frame of the release does not move the object, so
    // the drop is judged where the last held frame left it.
    if (dragging_) {
        if (down) {
            OnMouseDrag();
        } else {
            dragging_ = false;
            OnMouseUp();
        }
    }
    // Stored last, since the press test above needs the previous frame's value.
    wasDown_ = down;
}

void ObjectMovement::OnMouseDrag() {
    if (!plat::Camera::main) return;
    const plat::Vec3 p = plat::Camera::main->ScreenToWorldPoint(plat::Input::mousePosition());
    // The lower-left corner jumps to the pointer, wherever in the box the press landed.
    transform().setPosition({p.x, p.y, 0.0f});
    if (Game* game = Game::Instance()) game->currSelectionBlock = gameObject()->GetComponent<Block>();
}

ObjectMovement::Drop ObjectMovement::CheckDrop(plat::Vec3 q, plat::Vec3 botleft, plat::Vec3 topright, const Block& piece,
                                               const BoardGrid& board) {
    const board::Frame frame{botleft.x, botleft.y, topright.x, topright.y, Config::CELL_SIZE};
    Drop d;
    // Nothing bounds the top: a corner above the board snaps to row 9 and fails the fit.
    d.overBoard = board::IsOverBoardOrAbove(frame, q.x, q.y);
    // Off the board, fits stays false and the cell stays 0, 0, which is then no real target.
    if (!d.overBoard) return d;
    const board::Cell c = board::SnappedCell(frame, q.x, q.y);
    d.x0 = c.x;
    d.y0 = c.y;
    d.fits = piece.array != nullptr && board::FitsAt(board, *piece.array, piece.w, piece.h, c.x, c.y);
    return d;
}

void ObjectMovement::OnMouseUp() {
    Game* game = Game::Instance();
    if (!game) return;
    Block* piece = game->currSelectionBlock.get();
    if (!piece) return;
    const BoardGrid* board = game->board.get();
    // Without a board both flags are false, so the piece goes home silently.
    const Drop d = board ? CheckDrop(transform().position(), botleftBoardPos, toprightBoardPos, *piece, *board) : Drop{};
    if (d.overBoard && d.fits) {
        // Booked where it lies; the object stays and stays selected.
        if (MatrixHandler* matrix = game->matrixHandler.get()) matrix->BlockQueueMatrix(piece->queueBlockIndex);
        piece->xTag = d.x0;
        piece->yTag = d.y0;
        // Points are the bounding box area, empty mask cells included: w 3 and h 2 give 6.
        if (ScoreManager* score = scoreManager.get()) score->UpdateCurrentScore(piece->w * piece->h);
        game->PlaySoundEffect("RightBlockSound");
        return;
    }
    game->currSelectionBlock = nullptr;
    // Home is the position saved in Start, not where this drag began.
    transform().setPosition(curentPos);
    if (d.overBoard) game->PlaySoundEffect("RightBlockSound");
}
