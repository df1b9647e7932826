#pragma once
// Free dragging of a piece with the pointer, outside the game controller's touch path: the piece
// follows the pointer and, released over the board where it fits, is booked as placed (queue
// file, score, sound) without moving; released anywhere else it jumps back where it started.
// Only the stand-alone super block spawner of the home screen attaches it.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/vec.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class Block;
struct BoardGrid;
class ScoreManager;

class ObjectMovement : public plat::Component {
  public:
    static void Describe(plat::TypeBuilder<ObjectMovement>& t);

    plat::Vec3 curentPos;  // where the object stood when the component started
    plat::Vec3 toprightBoardPos;
    plat::Vec3 botleftBoardPos;
    plat::Ref<ScoreManager> scoreManager;
    // The object's pointer-sensitive box, from its position (its lower-left corner) upward, in
    // world units; stands in for a collider.
    plat::Vec2 colliderSize{1.0f, 1.0f};

    // While the object is dragged: it follows the pointer, and becomes the controller's selection.
    void OnMouseDrag();
    // When the drag ends (below).
    void OnMouseUp();

    // What a release at q means for a w x h piece: whether q counts as over the board, the
    // snapped column and row (each capped at 9), and whether the piece fits there.
    struct Drop {
        bool overBoard = false;
        bool fits = false;
        int x0 = 0;
        int y0 = 0;
    };
    static Drop CheckDrop(plat::Vec3 q, plat::Vec3 botleft, plat::Vec3 topright, const Block& piece,
                          const BoardGrid& board);

  protected:
    void Start() override;
    // Turns pointer presses on the box into drag and release calls, as a collider would.
    void Update() override;

  private:
    bool dragging_ = false;
    bool wasDown_ = false;
};
