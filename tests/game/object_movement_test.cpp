// The free drag's release rule, and the drop's hand-over to a real game controller.
#include <string>
#include <vector>

#include "game/object_movement.h"
#include "game/game.h"
#include "tests/pieces/block_test_support.h"

using namespace blocktest;
using plat::Vec3;

namespace {

// The Game is added without scene data, so it keeps its default corners, and its grid is filled
// with kEmpty by hand because a new board holds 0. Sounds are collected by name, so a test can
// check which ones played and in what order.
struct WithGame : PieceWorld {
    void SetUp() override {
        PieceWorld::SetUp();
        game = world.CreateObject("GameController")->AddComponent<Game>();
        game->board->fill(BoardGrid::kEmpty);
        game->playSoundEffect = [this](std::string_view e) { sounds.emplace_back(e); };
    }
    Game* game = nullptr;
    std::vector<std::string> sounds;
};

const Vec3 kBotLeft{-4.5f, -3.4f, 0};
const Vec3 kTopRight{4.5f, 5.6f, 0};

}  // namespace

TEST_F(WithGame, ReleaseSnapsTheCornerAndChecksTheFit) {
    Block* square = queuePiece(6, 0);  // 2 x 2, all filled
    Block* corner = queuePiece(10, 0);
    while (corner->curentRotateIndex != 0) corner->BlockRotate();  // 11 / 01: gap at bottom left
    BoardGrid& b = *game->board;
    // One taken cell serves two cases: the full square is refused on it, while the corner piece
    // fits because its gap lies there.
    b(3, 3) = 5;
    struct Case {
        const char* what;
        Block* piece;
        // The piece's lower-left corner, turned into a cell by rounding its offset from kBotLeft:
        // offsets 5.45 and 0.55 give cell (5, 1). The left, right and bottom limits are strict for
        // the centre of the lower-left cell, so x = -5.0 puts it on the edge -4.5 and is off the
        // board. Upwards there is no limit: y = 30 has offset 33.4, is held at row 9 and then
        // fails the fit.
        Vec3 q;
        bool over, fits;
        int x0, y0;
    } cases[] = {
        {"lower-left cell", square, kBotLeft, true, true, 0, 0},
        {"nearest corner, rounded", square, {-4.5f + 5.45f, -3.4f + 0.55f, 0}, true, true, 5, 1},
        {"on a filled cell", square, {-4.5f + 3, -3.4f + 3, 0}, true, false, 3, 3},
        {"filled cell under the gap", corner, {-4.5f + 3, -3.4f + 3, 0}, true, true, 3, 3},
        {"hangs over the right edge", square, {-4.5f + 8, -3.4f, 0}, true, false, 8, 0},
        {"above the top row: row 9", square, {0, 5.6f, 0}, true, false, 5, 9},
        {"far above the board: still row 9", square, {0, 30, 0}, true, false, 5, 9},
        {"left of the board", square, {-5.0f, 0, 0}, false, false, 0, 0},
        {"cell centre on the right edge", square, {4.0f, 0, 0}, false, false, 0, 0},
        {"below the board", square, {0, -3.9f, 0}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ObjectMovement::Drop d = ObjectMovement::CheckDrop(c.q, kBotLeft, kTopRight, *c.piece, b);
        EXPECT_EQ(d.overBoard, c.over);
        EXPECT_EQ(d.fits, c.fits);
        if (!c.over) continue;
        EXPECT_EQ(d.x0, c.x0);
        EXPECT_EQ(d.y0, c.y0);
    }
}

TEST_F(WithGame, ReleaseBooksAFitLeavesItAndSendsTheRestBack) {
    Block* piece = queuePiece(6, 1);
    ObjectMovement* drag = piece->gameObject()->AddComponent<ObjectMovement>();
    frame();  // Start: remembers where the piece stood and copies the board corners
    const Vec3 home = piece->transform().position();
    expectNear(drag->botleftBoardPos, game->botleftBoardPos, "corners");

    drag->OnMouseUp();  // nothing selected: nothing happens
    EXPECT_TRUE(sounds.empty());

    game->currSelectionBlock = piece;
    piece->transform().setPosition({-4.5f + 2, -3.4f + 5, 0});
    drag->OnMouseUp();
    EXPECT_EQ(piece->xTag, 2);
    EXPECT_EQ(piece->yTag, 5);
    // An accepted piece stays selected and is not moved; only its tags record the cell, here (2,
    // 5) from the same offset.
    EXPECT_EQ(game->currSelectionBlock.get(), piece);
    expectNear(piece->transform().position(), {-2.5f, 1.6f, 0}, "left where it fits");
    EXPECT_EQ(sounds, (std::vector<std::string>{"RightBlockSound"}));

    struct Case {
        Vec3 q;
        std::size_t sounds;  // a refused fit sounds, a release off the board does not
    } refused[] = {{{0, 5.6f, 0}, 2}, {{-6, 0, 0}, 2}};
    // Each round selects the piece again, because a refused release clears the selection and
    // OnMouseUp does nothing without one. The sound count runs on: 1 from the accepted drop, 2
    // after the refused fit, still 2 after the release off the board.
    for (const Case& c : refused) {
        game->currSelectionBlock = piece;
        piece->transform().setPosition(c.q);
        drag->OnMouseUp();
        EXPECT_FALSE(game->currSelectionBlock);
        expectNear(piece->transform().position(), home, "back where it started");
        EXPECT_EQ(sounds.size(), c.sounds);
    }
}

TEST_F(WithGame, FinishedDropIsWrittenIntoTheBoardByTheController) {
    plat::Object* o = world.CreateObject("Plain", world.FindPath("/Queue"));
    Block* piece = o->AddComponent<Block>();
    piece->spriteModel = world.FindPath("/Templates/Cell");
    piece->mainGameScript = game;
    piece->setType(6, 1);
    game->currSelectionBlock = piece;
    game->curentSelectedBlock = "block";
    piece->xTag = 4;
    piece->yTag = 7;
    // The colour is copied now because the piece is destroyed during the frames below and must not
    // be read after them.
    const int colour = piece->color;
    const plat::Ref<plat::Object> held(o);
    piece->TagToPos(game->DropTarget({4, 7}, 0), "block");
    for (int i = 0; i < 8; ++i) frame();
    // The 2 x 2 square covers columns 4 and 5 and rows 7 and 8, the last row of the board.
    const BoardGrid& b = *game->board;
    for (int x = 4; x <= 5; ++x)
        for (int y = 7; y <= 8; ++y) EXPECT_EQ(b(x, y), colour);
    EXPECT_EQ(b(3, 7), BoardGrid::kEmpty);
    EXPECT_FALSE(held) << "the controller destroys the placed piece";
}
