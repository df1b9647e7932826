#pragma once
// Playing from the keyboard or a gamepad by the road a finger takes: picking a piece (1, 2, 3, S,
// or the gamepad's shoulders) is a press on it, each arrow moves the press by one board cell so
// the drag and its drop preview follow, Enter or Space lets go over the board, Escape lets go at
// the piece's home so it flies back. Every step is a pointer event, so nothing is possible here
// that a touch could not do.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/engine/vec.h"

class Block;
class Game;

class KeyboardPlay : public plat::Component {
  public:
    plat::Ref<Game> game;

    static void Describe(plat::TypeBuilder<KeyboardPlay>& t) { t.field("game", &KeyboardPlay::game); }

    // The board cell the held piece's lower-left corner aims at, for the dump and tests.
    bool holding() const { return held_.get() != nullptr; }
    int cellX() const { return cellX_; }
    int cellY() const { return cellY_; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // 0, 1, 2: the queue slots; 3: the super block.
    static constexpr int kSuperSlot = 3;
    Block* pieceAt(int slot) const;
    int nextSlot(int from, int step) const;
    void pick(int slot);
    void aim(int dx, int dy);
    void letGo(bool home);
    void hold(Block* piece);
    plat::Vec3 touchFor(const Block& piece, int cx, int cy) const;
    void pointer(int kind, plat::Vec3 world);

    plat::Ref<Block> held_;
    int slot_ = -1;
    int cellX_ = -1, cellY_ = -1;
    int framesSincePress_ = 0;
    int pending_ = -1;
    plat::Vec3 touch_{};
};
