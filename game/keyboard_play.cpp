#include "game/keyboard_play.h"

#include <algorithm>

#include "game/game.h"
#include "pieces/block.h"
#include "pieces/config.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/keyboard_focus.h"

namespace {

constexpr int N = BoardGrid::kSize;
// A press the game has not taken up within a few frames (a piece still sliding in, the tutorial's
// lock) is given up, as a finger that missed would be.
constexpr int kFramesToTakeHold = 4;

bool usable(const Block* b) { return b && !b->gameObject()->isDestroyed(); }

}  // namespace

Block* KeyboardPlay::pieceAt(int slot) const {
    Game* g = game.get();
    if (!g) return nullptr;
    if (slot == kSuperSlot) {
        Block* super = g->superBlock.empty() ? nullptr : g->superBlock.front().get();
        return usable(super) && g->numOfSuperBlock != 0 ? super : nullptr;
    }
    for (const plat::Ref<Block>& r : g->listBlockQueue)
        if (Block* b = r.get(); usable(b) && b->queueBlockIndex == slot && b->blockState == Block::BLOCKSTATE::QUEUE)
            return b;
    return nullptr;
}

int KeyboardPlay::nextSlot(int from, int step) const {
    for (int i = 1; i <= kSuperSlot + 1; ++i) {
        const int s = ((from + step * i) % (kSuperSlot + 1) + kSuperSlot + 1) % (kSuperSlot + 1);
        if (pieceAt(s)) return s;
    }
    return -1;
}

plat::Vec3 KeyboardPlay::touchFor(const Block& piece, int cx, int cy) const {
    // Where a finger must be for the held piece's lower-left corner to sit on that cell: the held
    // position is linear in the touch, so two probes give its inverse.
    const Game& g = *game.get();
    const plat::Vec3 want{g.botleftBoardPos.x + static_cast<float>(cx) * Config::CELL_SIZE,
                          g.botleftBoardPos.y + static_cast<float>(cy) * Config::CELL_SIZE, 0.f};
    const plat::Vec3 h0 = piece.HeldPosition({0.f, 0.f, 0.f});
    const plat::Vec3 h1 = piece.HeldPosition({1.f, 1.f, 0.f});
    const float ax = h1.x - h0.x, ay = h1.y - h0.y;
    return {ax != 0 ? (want.x - h0.x) / ax : want.x, ay != 0 ? (want.y - h0.y) / ay : want.y, 0.f};
}

void KeyboardPlay::pointer(int kind, plat::Vec3 world) {
    const plat::Camera* cam = plat::Camera::main.get();
    if (!cam) return;
    const plat::Vec2 px = cam->WorldToScreenPoint(world);
    plat::InputEvent e;
    e.kind = static_cast<plat::InputEvent::Kind>(kind);
    e.x = px.x;
    e.y = px.y;
    e.pointer = 0;
    plat::Input::queuePointer(e);
    touch_ = world;
}

void KeyboardPlay::hold(Block* piece) {
    held_ = plat::Ref<Block>(piece);
    plat::KeyboardFocus::setSuspended(piece != nullptr);
}

void KeyboardPlay::pick(int slot) {
    Block* piece = pieceAt(slot);
    if (!piece) return;
    slot_ = slot;
    framesSincePress_ = 0;
    hold(piece);
    pointer(static_cast<int>(plat::InputEvent::Kind::PointerDown), piece->originCenterBlockPos);
    // The same cell as the last piece if this one fits the board there, else the middle.
    if (cellX_ < 0 || cellX_ + piece->w > N || cellY_ + piece->h > N) {
        cellX_ = (N - piece->w) / 2;
        cellY_ = (N - piece->h) / 2;
    }
    aim(0, 0);
}

void KeyboardPlay::aim(int dx, int dy) {
    Block* piece = held_.get();
    if (!piece) return;
    if (dx == 0 && dy == 0 && cellX_ >= 0 && framesSincePress_ > 0) return;
    cellX_ = std::clamp(cellX_ + dx, 0, std::max(0, N - piece->w));
    cellY_ = std::clamp(cellY_ + dy, 0, std::max(0, N - piece->h));
    pointer(static_cast<int>(plat::InputEvent::Kind::PointerMove), touchFor(*piece, cellX_, cellY_));
}

void KeyboardPlay::letGo(bool home) {
    Block* piece = held_.get();
    if (!piece) return;
    plat::Vec3 at = touch_;
    if (home) {
        // Released over its own home, off the board: the piece flies back as after a missed drag.
        at = piece->originCenterBlockPos;
        pointer(static_cast<int>(plat::InputEvent::Kind::PointerMove), at);
    }
    pointer(static_cast<int>(plat::InputEvent::Kind::PointerUp), at);
    hold(nullptr);
    slot_ = -1;
}

void KeyboardPlay::Update() {
    using plat::Input;
    using plat::Key;
    Game* g = game.get();
    if (held_.get()) {
        ++framesSincePress_;
        // The game let go of it (a clear, game over, a touch that took over), or never took it.
        const bool taken = g && g->currSelectionBlock.get() == held_.get();
        if (!usable(held_.get()) || (!taken && framesSincePress_ > kFramesToTakeHold)) {
            hold(nullptr);
            slot_ = -1;
        }
    }
    int want = -1;
    if (Input::GetKeyDown(Key::Digit1)) want = 0;
    if (Input::GetKeyDown(Key::Digit2)) want = 1;
    if (Input::GetKeyDown(Key::Digit3)) want = 2;
    if (Input::GetKeyDown(Key::S)) want = kSuperSlot;
    if (Input::GetKeyDown(Key::NextPiece)) want = nextSlot(slot_ < 0 ? -1 : slot_, 1);
    if (Input::GetKeyDown(Key::PrevPiece)) want = nextSlot(slot_ < 0 ? kSuperSlot + 1 : slot_, -1);
    if (want >= 0 && want != slot_) {
        // Changing pieces puts the held one back first; the new one is taken on the next frame,
        // once the game has seen the first released.
        if (held_.get()) {
            letGo(true);
            pending_ = want;
            return;
        }
        pick(want);
        return;
    }
    if (pending_ >= 0 && !held_.get()) {
        const int s = pending_;
        pending_ = -1;
        pick(s);
        return;
    }
    if (!held_.get()) return;
    aim(Input::GetKeyDownCount(Key::Right) - Input::GetKeyDownCount(Key::Left),
        Input::GetKeyDownCount(Key::Up) - Input::GetKeyDownCount(Key::Down));
    if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)) letGo(false);
    else if (Input::GetKeyDown(Key::Back)) letGo(true);
}

void KeyboardPlay::OnDestroy() {
    if (held_.get()) plat::KeyboardFocus::setSuspended(false);
}
