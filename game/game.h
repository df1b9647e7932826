#pragma once
// The one controller of a game: the board model and its sprite layers, the queue of three
// pieces, the super-block slot, drag and drop, clearing, the end-of-game test and the rotate
// button. It lives and dies with the scene; a new game is always a new scene, so nothing here
// resets itself.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_grid.h"
#include "board/board_rules.h"
#include "game/reward_kind.h"
#include "pieces/piece_owner.h"
#include "pieces/theme_sprites.h"
#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/vec.h"
#include "platform/store/prefs.h"

namespace plat {
class World;
class Button;
class Object;
class SpriteRenderer;
class Text;
template <class T>
class TypeBuilder;
}  // namespace plat

class Block;
class CellMask;
class ScoreManager;
class MatrixHandler;

// 9 x 9 cell sprites indexed [x][y]; the cells live as long as the scene.
using SpriteGrid = std::array<std::array<plat::Ref<plat::SpriteRenderer>, BoardGrid::kSize>, BoardGrid::kSize>;

class Game : public plat::Component, public PieceOwner {
  public:
    enum class GameType : int { Tutotial = 0, GamePlay = 1 };

    // The registered controller, or null with the error "Game is null" in the log.
    static Game* Instance();
    static inline plat::Ref<Game> instance_;

    // 0 until the player has pressed Play for the first time, then 1.
    static inline const plat::PrefInt GameStatus{"Gamestatus", 0};

    static void Describe(plat::TypeBuilder<Game>& t);

    Game();

    // ---- Set up in the scene ----
    std::vector<plat::Ref<plat::Object>> rotateImage;  // one indicator per queue slot
    plat::Ref<plat::Object> gameOverPanel;
    plat::Ref<plat::Object> revivePanel;
    plat::Ref<plat::Object> messagePanel;
    plat::Ref<plat::Object> panel;
    plat::Ref<plat::Object> rateUsPanel;
    plat::Ref<plat::Object> blockModel;    // template of a queue piece
    plat::Ref<plat::Object> blockModel_1;  // template of the super-block piece
    plat::Ref<plat::Object> cellMode;      // template of one board cell
    plat::Ref<plat::Object> parentsBlockQueue;
    plat::Ref<plat::Object> superBlockParent;
    plat::Ref<plat::Object> parentsBoard;
    plat::Vec3 botleftBoardPos{-4.5f, -3.4f, 0.f};
    plat::Vec3 toprightBoardPos{4.5f, 5.6f, 0.f};
    plat::Ref<plat::Text> superBlockNumber;
    plat::Ref<ScoreManager> scoreManager;
    plat::Ref<MatrixHandler> matrixHandler;
    // The app shell's rotate button once the composition root has connected it to RotateButton.
    plat::Ref<plat::Button> rotateButton;

    // ---- Owned ----
    std::shared_ptr<BoardGrid> board;
    SpriteGrid spriteBoard;
    SpriteGrid boardSpriteBoard;
    SpriteGrid highLightSpriteBoard;
    SpriteGrid testBlockBoard;
    SpriteGrid tutorialBoard;  // never filled
    std::vector<plat::Ref<Block>> listBlockQueue;
    std::vector<plat::Ref<Block>> superBlock;
    int numOfSuperBlock = 0;
    plat::Ref<Block> currSelectionBlock;
    std::string curentSelectedBlock;  // "block", "superBlock", or empty for none
    int tempIndex = 0;
    std::vector<plat::Ref<plat::SpriteRenderer>> listAct;
    std::string myCurentTheme;
    int rotateCounter = 0;
    bool isrotationOn = true;
    bool isRotatrion = false;
    bool isSecondTimeGameOver = false;
    // From the hand-over to the game-over flow until a revive gives the board back; a second
    // hand-over meanwhile (two clears ending together with no fit) does nothing.
    bool gameOverRunning = false;
    bool isEmpty = false;
    bool canVibrate = false;
    GameType gameType = GameType::Tutotial;

    // ---- Controller and start of a game ----
    // Builds the board and deals the first pieces, then restores the saved game.
    void InitialStart();
    // The same start; restoreSaved false leaves the restore to the caller (Play restores after
    // the screens have switched).
    void StartBoard(bool restoreSaved);
    void UpdateSize();
    // The scale a board cell's sprite takes in the stored theme.
    static float CellSpriteScale();

    // ---- Board grids and cell sprites ----
    void InitSpriteBoard();
    void ResetBoard();
    void ResetHightLightBoard();
    void ClearHolBoard();
    void MyClearHightLightBoard();
    bool BoardStatus() const;
    bool CheckBoard(int r_start, int r_end, int c_start, int c_end) const;
    void BoardClear(int r_start, int r_end, int c_start, int c_end);
    void UpdateGamePlay();
    void UpdateBasicSpriteBoard();
    void UpdateSpriteBoard();
    void UpdateBlockQueue();
    // Board cell (x, y) centre in world units.
    plat::Vec3 CellCentre(int x, int y) const;

    // The board's sprite names in a theme. Only "Classic", "Dark", "Light" and "Blue" name
    // sprites; for any other theme these give none and the caller leaves the sprite alone.
    using SpriteName = ::SpriteName;
    static SpriteName CellSprite(std::string_view theme, int n);       // cell of colour n
    static SpriteName StartCellSprite(std::string_view theme, int v);  // cell read from the board file
    static const char* ShadingSprite(std::string_view theme, bool evenSquare);
    static const char* ShadowSprite(std::string_view theme);
    static const char* SuperBlockSprite(std::string_view theme);
    // Shows the cell sprite of colour n on a placed cell (no change for an unknown theme).
    void SetCellSprite(plat::SpriteRenderer& cell, int n) const;

    // ---- Piece queue ----
    void createNewBlockQueue();
    void CreateReviveBlock();
    void DestroyBlockQueue();
    void ReCreateNewListBlockQueue();
    plat::Routine MoveBlockQueueToScreen();
    // Where the queue holder rests; the slide always ends here, whatever it started from.
    plat::Vec3 queueRestPos{0.f, 0.f, 0.f};

    // ---- End-of-game detection ----
    void CheckEndGame2();
    plat::Routine CheckEndGame();
    // The search alone: whether some queue piece fits somewhere on the board, or a piece had no
    // shape to test (a failure, after which the game goes on).
    enum class FitResult { Fits, NoFit, Failed };
    FitResult SearchQueueFit() const;
    // True when the w x h box of the shape fits with its lower-left corner somewhere on the board.
    static bool FitsAnywhere(const BoardGrid& b, const CellMask& shape, int w, int h);

    // ---- Revive and game over ----
    // 1 while the revive offer is open, 0 otherwise; Play reads it to tell a run that was left on
    // the offer (that game is over) from one that can be continued.
    static inline const plat::PrefInt revivePnaelData{"revivepanel", 0};
    // Game overs that offered a revive since the rating prompt last opened.
    static inline const plat::PrefInt rateus{"rateus", 0};
    // 1 once the player has opened the store page to rate the game; the prompt never opens again.
    static inline const plat::PrefInt isratedone{"isratedone", 0};
    // How long the no-moves message shows before the revive offer, or before the game-over screen
    // when the revive of this game is used up (then after a further short pause).
    static constexpr float kMessageSeconds = 3.0f;
    static constexpr float kSecondMessageSeconds = 2.0f;
    static constexpr float kSecondSkipDelay = 0.5f;
    // Offers taken before the rating prompt may open.
    static constexpr int kOffersBeforeRating = 3;

    void GameOver();
    plat::Routine CallReviePanel();
    plat::Routine invokeSimpleSkip();
    void RevivePanelOn();
    void ReviveButton();
    void RevivePanelOff();
    void SkipButton();
    void LoadDefaultRateUsData();
    void checkRateUs();
    void RateUsLater();

    // The ad layer's two calls; static so that an ad manager outliving a scene reload keeps
    // serving the next scene's controller. Unconnected, the request is logged and the game goes
    // on as if no ad were ready.
    // Rewarded video for a revive: shows a loaded video (whose reward calls RevivePanelOff) or
    // tells the player none is ready and fetches one.
    static inline plat::Hook<void()> showReviveVideo{"Game.showReviveVideo"};
    // The interstitial between the revive offer and the game-over screen.
    static inline plat::Hook<void()> showInterstitial{"Game.showInterstitial"};

    // ---- Rotate button and super block (the parts the queue and the drop need) ----
    void CreateSuperBlockBoard();
    void CreateNewSuperBlock();
    void ReCreateNewSuperBlock();
    void ResetTheSuperBlockTheme();
    void ResetSuperBlockBoard();
    void DisableRotateImage(int index);
    void DisableAllRotateSprite();
    // Arms a rotation while rotations are free, else asks for the rotate video.
    void RotateButton();
    static int GetSuperBlock();
    static void SetSuperBlock(int value);

    // ---- Daily reward ----
    // The daily video's reward: one more super block on top of the stored count (not the label's),
    // stored and shown. A failure is logged as "Err: " and the count may stay as it was.
    void SuperBlockPurchase();

    // ---- Placement and clearing ----
    void OnTouchDown();
    void OnTouchUp();
    // The held piece, if any, flies home and the selection ends (the board is being locked).
    void ReturnHeldPiece();
    plat::Vec3 GetTouchPos();
    plat::Routine UpdateBlockSelection(plat::Ref<Block> block);
    void FinishTagPos(const std::string& selectedBlock) override;
    plat::Routine DestroyRowCol(LineList listRow, LineList listCol);
    plat::Routine DestroyRowCol_SuperBlock(LineList listRow, LineList listCol);
    void punchScaleStar(plat::Ref<plat::Object> star);

    // Snapping of a held piece whose lower-left corner is at p: over the board when the centre
    // of its lower-left cell lies strictly inside the board; the cell is the one under that centre.
    struct BoardCell {
        int x = 0;
        int y = 0;
    };
    bool IsOverBoard(plat::Vec3 p) const;
    BoardCell SnappedCell(plat::Vec3 p) const;
    // The board's rectangle in world units, as the board rules take it.
    board::Frame BoardFrame() const;
    // The whole w x h box on the board with its lower-left at (cx, cy), every filled cell on an
    // empty board cell.
    static bool FitsAt(const BoardGrid& b, const CellMask& shape, int w, int h, int cx, int cy);
    // Where an accepted piece comes to rest: the lower-left corner of its snapped cell.
    plat::Vec3 DropTarget(BoardCell c, float z) const;
    // Shared by the drop and the clears.
    void AddScore(int points);
    void PlaySoundEffect(std::string_view effect);
    void HandBoardToSnapshot();
    void GrantEmptyBoardBonus();

    // An accepted piece travels for a few frames before FinishTagPos writes it; meanwhile it
    // stays selected and a second release must not send it off again. Reads null once the piece
    // is gone, should the queue be replaced under it.
    plat::Ref<Block> settlingBlock;
    // Which running clear shrinks each board cell (0: none). Input is not locked during a clear,
    // so a piece may land on a cell that is still shrinking: the placement takes the cell back
    // and the clear leaves it alone from then on.
    std::array<std::array<unsigned, BoardGrid::kSize>, BoardGrid::kSize> clearOwner{};
    unsigned lastClearId = 0;
    // The rows and columns handed to the board file's matrix by a super-block clear, with room
    // made at construction so that the routine's steps never grow them.
    struct ReservedLines {
        std::vector<int> v;
        ReservedLines() { v.reserve(BoardGrid::kSize); }
    };
    ReservedLines superClearRows;
    ReservedLines superClearCols;

    // What a clear owes the stored game until it has finished shrinking: its points, the super
    // block it used up and the empty-board bonus. Leaving within the half second of a shrink
    // (a save, Home, quitting) books them at once through SettleClears, so the saved board and
    // the stored score agree; the animation still ends as it would have.
    struct PendingClear {
        unsigned id = 0;
        int points = 0;
        bool usedSuperBlock = false;
        bool grantsBonus = false;
    };
    std::vector<PendingClear> pendingClears;
    void SettleClears();
    // Removes the clear's entry; false when SettleClears has booked it already.
    bool TakePendingClear(unsigned id, PendingClear& out);
    void BookClear(const PendingClear& c);
    // True while a piece glides onto the board or a clear still owes its points: what a save
    // taken now would not match.
    bool Busy() const { return static_cast<bool>(settlingBlock) || !pendingClears.empty(); }

    // ---- What the game asks of the layers above it ----
    // Connected by the composition root after every scene build; an unconnected one logs the
    // call it drops.
    // One sound effect by the sound manager's name: "TakeBlockSound", "RightBlockSound",
    // "SetLineBlock".
    plat::Hook<void(std::string_view effect)> playSoundEffect{"Game.playSoundEffect"};
    // The medium-impact haptic of a placed piece (asked for only while canVibrate).
    plat::Hook<void()> playPlacementHaptic{"Game.playPlacementHaptic"};
    // The app shell's rotate button becomes clickable again after a placement.
    plat::Hook<void(bool clickable)> setRotateButtonClickable{"Game.setRotateButtonClickable"};
    // The theme manager's rotate-by-video image on the rotate button.
    plat::Hook<void()> showRotateVideoImage{"Game.showRotateVideoImage"};
    // The app shell's frame around the board (drawn under the Blue theme only).
    plat::Hook<void()> spawnBoardFrame{"Game.spawnBoardFrame"};
    // The reward the rewarded video about to be asked for pays out.
    plat::Hook<void(RewardADSType kind)> rewardKindChosen{"Game.rewardKindChosen"};
    // Restores the saved snapshot over the board after Play (the snapshot component); true when
    // it replaced the board. Unconnected, the board stays as the board file made it.
    plat::Hook<bool(Game&)> restoreSnapshot{"Game.restoreSnapshot"};
    // The rewarded-video flow, asked for a rotate video once the free rotations are used up.
    plat::Hook<void()> showRotateVideo{"Game.showRotateVideo"};
    // The rotation allowance the remote configuration holds now ("number_of_rotates_per_ad").
    plat::Hook<int()> rotationAllowance{"Game.rotationAllowance"};
    // Writes the saved game now (the snapshot's store): after every move that has settled, so a
    // crash or a power cut costs at most the move in flight.
    plat::Hook<void()> saveGame{"Game.saveGame"};

    // Call once the saved snapshot has replaced the board after Play: the end-of-game test then
    // runs once, at the end of the frame, on the restored board.
    void OnSavedBoardRestored();

    // The snapshot's restore: the restored grid becomes the board, and its coloured cells show
    // in the current theme.
    void AdoptRestoredBoard(const std::shared_ptr<BoardGrid>& grid);
    // True once this scene's board cells exist, so there is a game whose board can be saved.
    bool BoardBuilt() const { return board && spriteBoard[0][0]; }
    static void RemoveBoardFrames(plat::World& world);

    // The game's part of the headless state dump, installed once per process.
    static void InstallDump();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Entry (row y, column x) of the board file's matrix; 0 (empty) without a MatrixHandler.
    int BoardMatrixAt(int x, int y) const;
};
