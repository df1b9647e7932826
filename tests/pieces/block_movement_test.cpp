// The piece's lift, hold, return and drop animations, frame by frame.
#include <functional>

#include "tests/pieces/block_test_support.h"
#include "tests/support/alloc_counter.h"

using namespace blocktest;
using plat::Vec3;

namespace {

constexpr std::int64_t kLongFrame = 10'000'000'000;  // 10 s, far above one animation
constexpr std::int64_t kQuarterFrame = 12'500'000;   // four of them make exactly one animation


void expectCells(const std::vector<plat::Ref<plat::SpriteRenderer>>& cells, int w, float scale, float spacing) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        const int y = static_cast<int>(i) / w, x = static_cast<int>(i) - y * w;
        expectNear(cells[i]->transform().localScale, {scale, scale, 1}, "cell scale");
        expectNear(cells[i]->transform().localPosition, {(x + 0.5f) * spacing, (y + 0.5f) * spacing, 0}, "cell position");
    }
}

}  // namespace

struct Travel : PieceWorld {
    // Runs frames after an animation was started. reach: the first frame count (0 = within the
    // start call) at which the piece sits exactly on target; ended: the first at which `done`
    // holds. The holders sit at the origin, so world and local positions agree to the bit.
    struct Timing {
        int reach = -1, ended = -1;
    };
    Timing follow(Block* b, Vec3 target, const std::function<bool()>& done, std::int64_t dt, int frames = 12) {
        Timing t;
        for (int f = 0; f <= frames; ++f) {
            if (f > 0) world.runFrame(dt);
            if (t.ended < 0 && done()) t.ended = f;
            if (t.reach < 0 && b->transform().position() == target) t.reach = f;
        }
        return t;
    }
    void lift(Block* b, Vec3 touch, std::int64_t dt = enginetest::kFrame) {
        world.runFrame(dt);
        if (b->blockState == Block::BLOCKSTATE::SUPERBLOCK) b->SetSelection_2(touch);
        else b->SetSelection(touch);
        for (int i = 0; i < 8; ++i) world.runFrame(dt);
    }
};

TEST_F(Travel, LiftMovesTheLowerEdgeToTheFingerAndSpreadsTheCells) {
    Block* square = queuePiece(6, 1);
    lift(square, {0, -6, 0});
    EXPECT_EQ(square->blockState, Block::BLOCKSTATE::SELECT);
    expectNear(square->transform().position(), {-1, -6, 0}, "lifted square");
    const Vec3 expected[] = {{0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {0.5f, 1.5f, 0}, {1.5f, 1.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        expectNear(square->listSprite[i]->transform().localPosition, expected[i], "cell");
        expectNear(square->listSprite[i]->transform().localScale, {1.2f, 1.2f, 1}, "sprite");
    }
    Block* super = superPiece();
    lift(super, {3, 4, 0});
    EXPECT_EQ(super->blockState, Block::BLOCKSTATE::SELECT);
    expectNear(super->transform().position(), {2.5f, 6 - 2.6f, 0}, "lifted super block");
    expectCells(super->listSprite_2, 1, 1.2f, 1.0f);
}

TEST_F(Travel, HeldPieceIsCentredOnTheFingerAndRunsAheadOfIt) {
    for (int slot = 0; slot < 3; ++slot) {
        Block* wide = queuePiece(14, slot);  // 3 x 3 in every orientation
        wide->SetSelectionPos({1, -4, 0});
        expectNear(wide->transform().position(), {-0.5f, -3.4f, 0}, "three wide");
    }
    Block* super = superPiece();
    super->SetSelectionPos({3.2f, 6, -7});  // at the home's height the lower edge meets the finger
    expectNear(super->transform().position(), {2.7f, 6, 0}, "at home height");
    super->SetSelectionPos({3.2f, 4, 0});
    expectNear(super->transform().position(), {2.7f, 3.4f, 0}, "two below");
}

// Every routine lands on its target in the step that carries it past 0.05 s and runs its end
// action one frame later; a very long frame lands in the first step.
TEST_F(Travel, EachRoutineEndsOneFrameAfterLanding) {
    const Vec3 boardCell{-0.5f, 0.6f, 0};
    struct Case {
        const char* what;
        std::int64_t dt;
        int kind;  // 0 = super block
        enum { Drop, ReturnTurning, Lift } motion;
    } cases[] = {
        {"drop", enginetest::kFrame, 4, Case::Drop},
        {"drop, long frame", kLongFrame, 4, Case::Drop},
        {"drop, frames adding up to the step time", kQuarterFrame, 4, Case::Drop},
        {"super block drop", enginetest::kFrame, 0, Case::Drop},
        {"super block drop, long frame", kLongFrame, 0, Case::Drop},
        {"return turning", enginetest::kFrame, 3, Case::ReturnTurning},
        {"return turning, long frame", kLongFrame, 3, Case::ReturnTurning},
        {"return turning, frames adding up to the step time", kQuarterFrame, 3, Case::ReturnTurning},
        {"lift", enginetest::kFrame, 9, Case::Lift},
        {"lift, long frame", kLongFrame, 9, Case::Lift},
        {"lift, frames adding up to the step time", kQuarterFrame, 9, Case::Lift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Log::clearCaptured();
        CountingBlock* b = c.kind ? queuePiece(c.kind, 0) : superPiece();
        const char* kind = c.kind ? "block" : "superBlock";
        Timing t;
        if (c.motion == Case::Drop) {
            lift(b, {-2, -5, 0}, c.dt);
            b->TagToPos(boardCell, kind);
            t = follow(b, boardCell, [&] { return !b->finished.empty(); }, c.dt);
            ASSERT_EQ(b->finished.size(), 1u);
            EXPECT_EQ(b->finished[0], kind);
            const char* step = c.kind ? "numer:UpdateTagPos" : "numer:UpdateTagPos 2";
            EXPECT_EQ(countLog(step), t.ended) << "one warning at every step after the first";
            EXPECT_EQ(countLog("SuperBlock is "), c.kind ? 0 : 1);
            // Sprites shrink to board size; the spacing stays as the lift left it.
            expectCells(c.kind ? b->listSprite : b->listSprite_2, b->w, 1.0f, 1.0f);
        } else if (c.motion == Case::ReturnTurning) {
            // From far off, so that a step short of the end is visibly short of home.
            lift(b, {4, -5, 0}, c.dt);
            const int w0 = b->w;
            const Vec3 home = b->HomePosition();
            b->SetUnSelection("block", true);
            t = follow(b, home, [&] { return b->w != w0; }, c.dt);
        } else {
            world.runFrame(c.dt);
            const std::size_t idle = world.routineCount();
            const Vec3 target = b->HeldPosition({1, -5, 0});
            b->SetSelection({1, -5, 0});
            t = follow(b, target, [&] { return world.routineCount() == idle; }, c.dt);
        }
        ASSERT_GE(t.reach, 0);
        EXPECT_EQ(t.ended, t.reach + 1);
        // A long frame lands in the first step, 12.5 ms frames in the fourth, 10 ms frames in the
        // fifth (their sum in floats falls a hair short of 0.05 s, which still counts).
        EXPECT_EQ(t.reach, c.dt == kLongFrame ? 0 : c.dt == kQuarterFrame ? 3 : 4);
    }
}

TEST_F(Travel, ReturnWithTheTurnFlag) {
    // A bar comes home crosswise, rebuilt at queue scale and centred on its slot.
    Block* bar = queuePiece(3, 2);
    const int w0 = bar->w, h0 = bar->h;
    lift(bar, {3, -4, 0});
    bar->SetUnSelection("block", true);
    EXPECT_EQ(bar->blockState, Block::BLOCKSTATE::QUEUE);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(bar->w, h0);
    EXPECT_EQ(bar->h, w0);
    expectNear(bar->transform().position(), Block::CornerForCentre({3.2f, -6, 0}, bar->w, bar->h, 0.75f), "home");
    expectCells(bar->listSprite, bar->w, 0.75f, 0.75f);
    const auto& log = plat::Log::captured();
    auto at = [&](const char* text) {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].text == text) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GE(at("UpdateUnSetSelection BlockRotationTrue"), 0);
    EXPECT_LT(at("UpdateUnSetSelection BlockRotationTrue"), at("SetUnSelection BlockRotationTrue"));

    // Shapes that do not turn come home unchanged: same mask, colour and cells.
    for (int kind : {1, 6}) {
        SCOPED_TRACE(kind);
        Block* b = queuePiece(kind, 0);
        const auto cells = b->listSprite;
        const CellMask* mask = b->array;
        const int colour = b->color;
        lift(b, {-3, -4, 0});
        b->SetUnSelection("block", true);
        for (int i = 0; i < 8; ++i) frame();
        EXPECT_EQ(b->listSprite, cells);
        EXPECT_EQ(b->array, mask);
        EXPECT_EQ(b->color, colour);
        expectNear(b->transform().position(), b->HomePosition(), "home");
        expectCells(b->listSprite, b->w, 0.75f, 0.75f);
    }
}

TEST_F(Travel, SuperBlockReturnsHomeStillSelected) {
    Block* super = superPiece();
    lift(super, {0, 2, 0});
    super->SetUnSelection("superBlock", false);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(super->blockState, Block::BLOCKSTATE::SELECT);
    expectNear(super->transform().position(), {2.825f, 5.625f, 0}, "holder");
    expectCells(super->listSprite_2, 1, 0.75f, 0.75f);
    EXPECT_EQ(countLog("SetUnSelection BlockRotationFalse"), 1);
}

TEST_F(Travel, UnknownSelectionStartsNothing) {
    Block* b = queuePiece(5, 1);
    lift(b, {0, -4, 0});
    const Vec3 held = b->transform().position();
    const std::size_t idle = world.routineCount();
    b->SetUnSelection("Block", true);
    b->TagToPos({0, 0, 0}, "");
    EXPECT_EQ(world.routineCount(), idle);
    EXPECT_EQ(b->blockState, Block::BLOCKSTATE::SELECT);
    frame();
    expectNear(b->transform().position(), held, "unmoved");
    EXPECT_EQ(countLog("SetUnSelection BlockRotationTrue"), 1);
}

TEST_F(Travel, DropWithoutAGameControllerIsLogged) {
    plat::Object* o = world.CreateObject("Plain", world.FindPath("/Queue"));
    Block* b = o->AddComponent<Block>();
    b->spriteModel = world.FindPath("/Templates/Cell");
    b->setType(1, 1);
    b->TagToPos({0, 0, 0}, "block");
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(countLog("Block: a drop finished with no game controller to place it"), 1);
}

TEST_F(Travel, StepsAllocateNothing) {
    CountingBlock* b = queuePiece(14, 1);
    CountingBlock* super = superPiece();
    b->finished.reserve(4), b->finishedAtFrame.reserve(4);
    super->finished.reserve(4), super->finishedAtFrame.reserve(4);
    plat::Log::setCapture(false);  // a captured line is a heap string; the game's own steps are measured
    auto frames = [&](const char* what) {
        testing_support::AllocCounter counter;
        for (int i = 0; i < 8; ++i) frame();
        EXPECT_EQ(counter.count(), 0u) << what;
    };
    b->SetSelection({0, -3, 0});
    super->SetSelection_2({2, 3, 0});
    frames("lifts");
    b->SetUnSelection("block", false);
    super->SetUnSelection("superBlock", false);
    frames("returns");
    b->SetSelection({0, -3, 0});
    frames("second lift");
    b->TagToPos({-1.5f, -0.4f, 0}, "block");
    super->TagToPos({0.5f, 1.6f, 0}, "superBlock");
    frames("drops");
    EXPECT_EQ(b->finished.size(), 1u);
    EXPECT_EQ(super->finished.size(), 1u);
}
