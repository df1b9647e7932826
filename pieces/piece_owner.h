#pragma once
// What a piece hands itself to when its drop onto the board has landed. The game controller is
// the owner; the piece knows only this, so the pieces sit below the game.
#include <string>

class PieceOwner {
  public:
    // The piece of that kind ("block" or "superBlock") has come to rest on its snapped cell.
    virtual void FinishTagPos(const std::string& selectedBlock) = 0;

  protected:
    ~PieceOwner() = default;
};
