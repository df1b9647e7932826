#pragma once
// One draggable piece: a queue piece of one of the fourteen shape kinds, or the one-cell super
// block in its own holder. It draws one child cell object per filled mask cell, knows the home it
// returns to and the touch box around that home, and carries the colour its cells leave on the
// board. Building lives in block_build.cpp, turning in block_rotate.cpp, the lift, return and drop
// animations in block_travel.cpp.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pieces/block_type.h"
#include "board/cell_mask.h"
#include "pieces/config.h"
#include "pieces/piece_owner.h"
#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/vec.h"

namespace plat {
class Object;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace plat


class Block : public plat::Component {
  public:
    // INBOARD exists for the saved state's sake; no piece ever enters it.
    enum class BLOCKSTATE : int { QUEUE = 0, SELECT = 1, INBOARD = 2, SUPERBLOCK = 3 };

    // The selection kinds the game controller hands to SetUnSelection and TagToPos.
    static constexpr std::string_view kKindBlock = "block";
    static constexpr std::string_view kKindSuperBlock = "superBlock";

    static void Describe(plat::TypeBuilder<Block>& t);

    // ---- Fields ----
    int queueBlockIndex = 0;  // queue slot 0, 1, 2 (left, middle, right)
    // The kind handed to setType, narrowed by TypeClamper. The super block never sets it and keeps
    // this starting value (a scene field cannot be called "type", that key names the component).
    int type = -1;
    const CellMask* array = nullptr;  // shared mask of the catalogue or of Config, never owned
    // Cells of a queue piece, w x h slots: mask cell (x, y) at index x + y * w; empty cells stay null.
    std::vector<plat::Ref<plat::SpriteRenderer>> listSprite;
    // The super block's one cell, same layout.
    std::vector<plat::Ref<plat::SpriteRenderer>> listSprite_2;
    plat::Ref<plat::Object> spriteModel;  // template of one cell object, set in the scene
    plat::Vec3 originCenterBlockPos;      // world centre of the home: queue slot or holder
    int w = 0;
    int h = 0;
    plat::Bounds bounds;  // touch box in world units, computed at home and never moved
    int curentRotateIndex = 0;
    BlockType blockType = BlockType::I1;
    std::string myTheme;
    plat::Ref<plat::Object> superBlockReference;  // the super block's cell object
    int xTag = 0;  // board cell of the lower-left mask cell while a drop settles
    int yTag = 0;
    BLOCKSTATE blockState = BLOCKSTATE::QUEUE;
    plat::Ref<PieceOwner> mainGameScript;  // the game controller that dealt this piece
    int color = 1;  // 1..9, the value the cells leave on the board
    bool isRotate = true;

    // ---- Homes and touch box ----
    // Centre of queue slot i: thirds of the design width, at y = -6.
    static plat::Vec3 QueueSlotCenter(int queueBlockIndex);
    // Centre of the super block holder.
    static plat::Vec3 SuperBlockHolderCenter();
    // Where a w x h piece drawn at spacing `scale` must sit (its lower-left corner) to be centred on c.
    static plat::Vec3 CornerForCentre(plat::Vec3 c, int w, int h, float scale);
    // Half a queue cell wider than the drawn queue piece on every side, flat in z.
    static plat::Bounds TouchBox(plat::Vec3 c, int w, int h);

    // ---- Building (block_build.cpp) ----
    void setType(int type, int queueBlockIndex);
    void setTypeSuberBlock();
    void constructBlock();
    void constructBlock_2();
    // type below 5 stays; anything else becomes a random 1..3.
    static int TypeClamper(int type);
    // (point.x, point.y) inside or on the edge of the touch box; the point's z is ignored.
    bool CheckPointIn(plat::Vec3 point) const;
    // The theme the pieces draw their cells for: "CurentThemes_2", "Classic" when unset.
    static std::string CurrentThemeName();
    // A piece cell of colour n in a theme ("Classic/1", "Dark/" + n, "1_6"); empty for a name
    // that is not one of the four themes, which leaves a cell's sprite as it was.
    static std::string CellSpriteName(std::string_view theme, int n);
    // The super block's cell in a theme; empty for an unknown theme name.
    static std::string SuperBlockSpriteName(std::string_view theme);

    // ---- Turning (block_rotate.cpp) ----
    // The orientation after r for kind t; r itself for kinds that do not turn (I1, O).
    static int NextRotateIndex(BlockType t, int r);
    void BlockRotate();
    // The video-gated turn: the first call turns the piece like BlockRotate; later calls ask for
    // a rotate video, whose reward completes the turn.
    void BlockRotate2();
    // The rotate video, asked for with the action that completes the turn once it is paid for.
    static inline plat::Hook<void(std::function<void()> completion)> watchRotateVideo{"Block.watchRotateVideo"};
    // What a paid turn clears on the game's side: the armed rotation, the rotate button's lock
    // and the rotate markers.
    static inline plat::Hook<void()> paidTurnDone{"Block.paidTurnDone"};

    // ---- Selection and travel (block_travel.cpp) ----
    void SetSelection(plat::Vec3 touchPos);
    void SetSelection_2(plat::Vec3 touchPos);
    void SetSelectionPos(plat::Vec3 touchPos);
    void SetUnSelection(std::string_view selectedObj, bool blockRotate);
    void TagToPos(plat::Vec3 pos, std::string_view selectedBlock);
    // Where a held piece sits for a finger at touchPos: centred across, running ahead of the
    // finger vertically by 1.3 times its distance from the home's height.
    plat::Vec3 HeldPosition(plat::Vec3 touchPos) const;
    // Home corner at queue scale, where a return ends.
    plat::Vec3 HomePosition() const;

    // The six animations. Each runs one step per frame, the first inside StartCoroutine, and
    // allocates nothing per step. The game controller starts the lifts itself.
    plat::Routine UpdateSetSelection(plat::Vec3 touchPos);
    plat::Routine UpdateSetSelection_2(plat::Vec3 touchPos);
    plat::Routine UpdateUnSetSelection(bool _blockRotate);
    plat::Routine UpdateUnSetSelection_2();
    plat::Routine UpdateTagPos(plat::Vec3 pos, std::string selectedBlock);
    plat::Routine UpdateTagPos_2(plat::Vec3 pos, std::string selectedBlock);

    // Every animation lasts this much frame time.
    static constexpr float kStepTime = 0.05f;

  protected:
    void Start() override;
    // End of a drop: hands the piece to the controller that dealt it (mainGameScript->FinishTagPos).
    virtual void OnTagPosFinished(const std::string& selectedBlock);

  private:
    // Shared body of setType and the turns: looks the mask up and rebuilds the cells at home.
    void rebuildFromMask(const CellMask* mask);
    // Rebuilds the piece in the shape of curentRotateIndex, back in the queue.
    void showRotateIndex();
    void destroyCells(std::vector<plat::Ref<plat::SpriteRenderer>>& cells);
    void createCells();
    // Progress of one animation: p runs from 0 past 1 in kStepTime of frame time.
    struct Travel {
        float p = 0;
        plat::Vec3 start;
        plat::Vec3 target;
    };
    using Cells = std::vector<plat::Ref<plat::SpriteRenderer>>;
    Travel beginTravel(plat::Vec3 target) const;
    // The three motions, for either cell list: up to the finger, back home (turning on arrival
    // when asked), onto the board (then handing the piece over, logging stepLog every step).
    plat::Routine lift(const Cells& cells, plat::Vec3 touchPos);
    plat::Routine goHome(const Cells& cells, bool rotateAfter);
    plat::Routine drop(const Cells& cells, plat::Vec3 pos, std::string selectedBlock, const char* stepLog);
    // One step of the common rule: advance p, scale the sprites from s0 to s1, space the cells
    // from k0 to k1 (a negative k0 leaves the spacing alone), move the piece.
    // Counts lifts and returns: a return that sees a newer count was overtaken by a new lift of
    // this piece and ends without its turn.
    unsigned travel_ = 0;
    void stepTravel(Travel& t, const std::vector<plat::Ref<plat::SpriteRenderer>>& cells, float s0, float s1, float k0,
                    float k1);
};
