// Building pieces: layout at queue scale, homes, touch boxes, colours, themes, failures.
#include <set>

#include "tests/pieces/block_test_support.h"

using namespace blocktest;
using plat::Vec3;

namespace {

// Every filled mask cell has its own sprite cell at index x + y * w, laid out at queue scale.
void expectQueueLayout(const Block& b) {
    // The fatal checks guard the dereferences and indexing below. In a helper they end only the
    // helper, so the calling test carries on after a failure.
    ASSERT_NE(b.array, nullptr);
    ASSERT_EQ(b.listSprite.size(), static_cast<std::size_t>(b.w * b.h));
    // The piece must hold the catalogue's own mask for its current index, not an equal copy.
    EXPECT_EQ(b.array, BlockData::Instance()->GetBlockArray(b.blockType, b.curentRotateIndex));
    for (int x = 0; x < b.w; ++x) {
        for (int y = 0; y < b.h; ++y) {
            const auto& cell = b.listSprite[static_cast<std::size_t>(x + y * b.w)];
            // Empty mask cells keep their place in the list as null entries, which is what makes
            // the index formula work. The match is checked in both directions before nulls are
            // skipped.
            ASSERT_EQ(cell.get() != nullptr, b.array->at(x, y) != 0) << x << "," << y;
            if (!cell) continue;
            EXPECT_EQ(cell->gameObject()->parent(), b.gameObject());
            // Offsets are to cell centres from the piece's lower left corner: cell (1, 2) sits at
            // (1.125, 1.875).
            expectNear(cell->transform().localPosition, {(x + 0.5f) * 0.75f, (y + 0.5f) * 0.75f, 0}, "cell position");
            expectNear(cell->transform().localScale, {0.75f, 0.75f, 1}, "cell scale");
            EXPECT_EQ(cell->sprite, Block::CellSpriteName(b.myTheme, b.color));
        }
    }
}

}  // namespace

// The corner is the slot centre less half the piece, and the box adds 0.375 on every side. For the
// single cell in slot 2, 3.2 - 0.375 gives 2.825, and the box runs from 2.45 to 2.825 + 0.75 +
// 0.375 = 3.95.
TEST_F(PieceWorld, QueuePiecesSitCentredOnTheirSlotWithATouchBoxHalfACellWider) {
    struct Case {
        int kind, slot, cells;
        Vec3 corner, boxMin, boxMax;
    } cases[] = {
        {1, 2, 1, {2.825f, -6.375f, 0}, {2.45f, -6.75f, 0}, {3.95f, -5.25f, 0}},
        {14, 0, 5, {-4.325f, -7.125f, 0}, {-4.7f, -7.5f, 0}, {-1.7f, -4.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Block* b = queuePiece(c.kind, c.slot);
        EXPECT_EQ(b->blockState, Block::BLOCKSTATE::QUEUE);
        EXPECT_EQ(b->array->cellCount(), c.cells);
        expectNear(b->transform().position(), c.corner, "piece corner");
        // Queue scale is carried by the cells; the piece itself stays at scale one.
        expectNear(b->transform().localScale, Vec3::one(), "piece scale");
        expectNear(b->bounds.min(), c.boxMin, "box min");
        expectNear(b->bounds.max(), c.boxMax, "box max");
        expectQueueLayout(*b);
    }
    // The one-cell piece's only cell, exactly as drawn in the right slot.
    Block* single = queuePiece(1, 2);
    expectNear(single->listSprite[0]->transform().localPosition, {0.375f, 0.375f, 0}, "I1 cell");
}

TEST_F(PieceWorld, EveryKindInEverySlotBuildsItsMaskCells) {
    for (int kind = 1; kind <= 14; ++kind)
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(std::to_string(kind) + " in slot " + std::to_string(slot));
            Block* b = queuePiece(kind, slot);
            EXPECT_EQ(static_cast<int>(b->blockType), kind);
            expectNear(b->originCenterBlockPos, Block::QueueSlotCenter(slot), "home");
            expectQueueLayout(*b);
        }
    // Checked once after all 42 builds, so an error logged by any of them fails the test.
    EXPECT_FALSE(plat::Log::contains("ERROR:"));
}

// Kind 0 records the slot, the type and the home position but builds nothing: no mask, no width
// and no child objects.
TEST_F(PieceWorld, KindZeroOnlyTakesItsSlot) {
    Block* b = newPiece();
    b->setType(0, 1);
    EXPECT_EQ(b->queueBlockIndex, 1);
    EXPECT_EQ(b->type, 0);
    expectNear(b->originCenterBlockPos, {0, -6, 0}, "home");
    EXPECT_EQ(b->array, nullptr);
    EXPECT_EQ(b->w, 0);
    EXPECT_TRUE(b->listSprite.empty());
    EXPECT_EQ(b->gameObject()->childCount(), 0);
}

// Orientation and colour are drawn at random, so the values are gathered in sets and compared as a
// whole. The number of rounds has to be large enough for every value to turn up.
TEST_F(PieceWorld, RandomOrientationColourAndNarrowedType) {
    std::set<int> barIndices, lIndices, colours, lTypes;
    Block* b = newPiece();
    for (int i = 0; i < 300; ++i) {
        b->setType(4, i % 3);
        barIndices.insert(b->curentRotateIndex);
        colours.insert(b->color);
        b->setType(7, i % 3);
        lIndices.insert(b->curentRotateIndex);
        colours.insert(b->color);
        // The stored type is not the kind: 7 is narrowed to a value from 1 to 3, while the 3 set
        // at the end stays 3.
        lTypes.insert(b->type);
        if (i % 50 == 0) frame();  // let the replaced cells go
    }
    EXPECT_EQ(barIndices, (std::set<int>{0, 1}));
    EXPECT_EQ(lIndices, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(lTypes, (std::set<int>{1, 2, 3}));
    b->setType(3, 0);
    EXPECT_EQ(b->type, 3);
}

// Values up to 4 pass through, negative ones included. From 5 to 14 the result is one of 1, 2 or
// 3, and only the union over all 300 calls is checked, not the spread for each input.
TEST_F(PieceWorld, TypeClamperKeepsSmallValuesAndNarrowsTheRest) {
    for (int v : {-3, 0, 1, 4}) EXPECT_EQ(Block::TypeClamper(v), v);
    std::set<int> seen;
    for (int v = 5; v <= 14; ++v)
        for (int i = 0; i < 30; ++i) seen.insert(Block::TypeClamper(v));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(PieceWorld, RebuildingLeavesOnlyTheNewCells) {
    Block* b = queuePiece(14, 0);
    b->setType(2, 0);
    // Replaced cells are still due to be removed, so the children are counted only after a frame.
    frame();
    const plat::Object* piece = b->gameObject();
    // Five cells were replaced by two. The count and the membership check below together show that
    // no old cell stayed and no new one is missing.
    ASSERT_EQ(piece->childCount(), 2);
    for (plat::Object* child : piece->children()) {
        bool listed = false;
        for (const auto& cell : b->listSprite) listed |= cell && cell->gameObject() == child;
        EXPECT_TRUE(listed);
    }
}

// The half-width is 0.75: half of the 0.75 cell plus the 0.375 margin. The last point lies 0.7 off
// on both axes, about 0.99 from the centre, so it passes only because the area is a box and not a
// circle.
TEST_F(PieceWorld, TouchBoxHitTest) {
    Block* b = queuePiece(1, 2);  // centre (3.2, -6), box 2.45 .. 3.95 across
    const Vec3 c = b->originCenterBlockPos;
    struct Case {
        Vec3 point;
        bool hit;
    } cases[] = {
        {c, true},
        {{c.x, c.y, -10}, true},         // the touch's depth is ignored
        {{c.x - 0.75f, c.y, 0}, true},   // on the edge
        {{c.x - 0.76f, c.y, 0}, false},  // just left of it
        {{c.x, c.y + 0.76f, 0}, false},
        {{c.x + 0.7f, c.y - 0.7f, 0}, true},
    };
    for (const Case& k : cases) EXPECT_EQ(b->CheckPointIn(k.point), k.hit) << k.point.x << "," << k.point.y;
}

TEST_F(PieceWorld, SuperBlockBuildsOneCellInItsHolder) {
    kTheme = "Blue";
    Block* b = superPiece();
    EXPECT_EQ(b->blockState, Block::BLOCKSTATE::SUPERBLOCK);
    EXPECT_EQ(b->type, -1);  // never set: the template's value
    // This mask comes from Config, not from the catalogue that queue pieces use.
    EXPECT_EQ(b->array, Config::ARRAY_BLOCK_O_VUONG_1X1);
    EXPECT_EQ(b->w, 1);
    EXPECT_EQ(b->h, 1);
    expectNear(b->originCenterBlockPos, {3.2f, 6, 0}, "home");
    expectNear(b->transform().localPosition, {2.825f, 5.625f, 0}, "corner");
    expectNear(b->bounds.min(), {2.45f, 5.25f, 0}, "box min");
    expectNear(b->bounds.max(), {3.95f, 6.75f, 0}, "box max");
    ASSERT_EQ(b->listSprite_2.size(), 1u);
    ASSERT_TRUE(b->listSprite_2[0]);
    // The holder's first child, the listed cell and superBlockReference must all be the same
    // object.
    EXPECT_EQ(b->gameObject()->GetChild(0), b->listSprite_2[0]->gameObject());
    EXPECT_EQ(b->superBlockReference.get(), b->gameObject()->GetChild(0));
    EXPECT_EQ(b->listSprite_2[0]->sprite, "Dark/superblock");
    expectNear(b->listSprite_2[0]->transform().localPosition, {0.375f, 0.375f, 0}, "cell");
    expectNear(b->listSprite_2[0]->transform().localScale, {0.75f, 0.75f, 1}, "cell scale");
    // A super block keeps its cell in listSprite_2 only; the queue list stays empty.
    EXPECT_TRUE(b->listSprite.empty());
}

TEST_F(PieceWorld, CellsWearTheCurrentThemesSprites) {
    struct Case {
        const char* theme;
        const char* cellPrefix;  // followed by the colour when colourSuffix
        bool colourSuffix;
        const char* super;
    } cases[] = {
        {"Classic", "Classic/1", false, "Classic/superblock"},
        {"Dark", "Dark/", true, "Dark/superblock"},
        {"Light", "Dark/", true, "Light/superblock"},  // Light pieces use the Dark set's colours
        {"Blue", "1_6", false, "Dark/superblock"},
        {"classic", "Classic/board_1", false, "Classic/board_1"},  // no theme: the template's sprite stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // The theme is set before the piece is built, because the sprites are chosen during the
        // build.
        kTheme = c.theme;
        Block* b = queuePiece(10, 0);
        EXPECT_EQ(b->myTheme, c.theme);
        // With colour 4, "Dark/" becomes "Dark/4", while "Classic/1" is expected whatever the
        // colour.
        const std::string expected = std::string(c.cellPrefix) + (c.colourSuffix ? std::to_string(b->color) : "");
        for (const auto& cell : b->listSprite) {
            if (cell) {
                EXPECT_EQ(cell->sprite, expected);
            }
        }
        EXPECT_EQ(superPiece()->listSprite_2[0]->sprite, c.super);
    }
}

// Both values are changed after the build and before the next frame. That frame must set free
// turning again and pick up the new theme.
TEST_F(PieceWorld, StartRefreshesThemeAndFreeTurn) {
    Block* b = queuePiece(3, 1);
    b->isRotate = false;
    kTheme = "Light";
    frame();
    EXPECT_TRUE(b->isRotate);
    EXPECT_EQ(b->myTheme, "Light");
}

TEST_F(PieceWorld, BuildFailuresAreLoggedAndKeepThePiece) {
    Block* unknown = newPiece();
    // An unknown kind still takes its slot, but gets no mask and no cells.
    unknown->setType(15, 2);
    EXPECT_TRUE(plat::Log::contains("ERROR:"));
    EXPECT_EQ(unknown->queueBlockIndex, 2);
    EXPECT_EQ(unknown->array, nullptr);
    EXPECT_EQ(unknown->gameObject()->childCount(), 0);

    // Without this, the errors of the first failure would satisfy the checks on the second.
    plat::Log::clearCaptured();
    world.Destroy(world.FindPath("/Catalogue"));
    // The frame lets the destruction take effect before the next piece looks for the catalogue.
    frame();
    Block* orphan = newPiece();
    orphan->setType(3, 0);
    EXPECT_TRUE(plat::Log::contains("BlockData is Null"));
    EXPECT_TRUE(plat::Log::contains("ERROR:"));
    EXPECT_EQ(orphan->gameObject()->childCount(), 0);
}

// Four cell objects are created and parented, but without a sprite renderer each list entry is
// null. The list still has one entry for each of the 2 x 2 places.
TEST_F(PieceWorld, CellsWithoutASpriteStayOutOfTheLayout) {
    Block* b = newPiece();
    b->spriteModel = world.FindPath("/Templates/Bare");
    b->setType(6, 1);  // the 2 x 2 square
    EXPECT_EQ(b->gameObject()->childCount(), 4);
    ASSERT_EQ(b->listSprite.size(), 4u);
    for (const auto& cell : b->listSprite) EXPECT_FALSE(cell);
}

TEST_F(PieceWorld, TurnsStepThroughTheOrientationsAndRecentre) {
    // L from index 0: 10/10/11, 001/111, 11/01/01, 111/100, then 10/10/11 again.
    Block* l = queuePiece(7, 1);
    while (l->curentRotateIndex != 0) l->BlockRotate();
    // The first shape is repeated at the end to show that the fourth turn wraps round to index 0.
    const std::vector<std::vector<std::string>> expected = {
        {"10", "10", "11"}, {"001", "111"}, {"11", "01", "01"}, {"111", "100"}, {"10", "10", "11"}};
    for (const auto& rows : expected) {
        EXPECT_EQ(l->array->rowsTopFirst(), rows);
        expectQueueLayout(*l);
        // The centre stays put while the corner moves: a 2 x 3 shape has its corner at (-0.75,
        // -7.125), a 3 x 2 one at (-1.125, -6.75).
        expectNear(l->transform().position(), Block::CornerForCentre({0, -6, 0}, l->w, l->h, 0.75f), "centred");
        // Turning last means the starting shape is checked before any turn.
        l->BlockRotate();
    }
    // From 2 x 3 to 3 x 2 (T stem right to stem up) the touch box becomes 3.0 by 2.25.
    Block* t = queuePiece(11, 0);
    while (t->curentRotateIndex != 1) t->BlockRotate();
    ASSERT_EQ(t->w, 2);
    t->BlockRotate();
    ASSERT_EQ(t->w, 3);
    // Each half-extent is half of the side plus 0.375: (3 * 0.75 + 0.75) / 2 = 1.5 and (2 * 0.75 +
    // 0.75) / 2 = 1.125.
    expectNear(t->bounds.extents, {1.5f, 1.125f, 0}, "box half-extents");
    // Shapes that do not turn keep everything, cells included.
    for (int kind : {1, 6}) {
        Block* same = queuePiece(kind, 2);
        // Copied before the turn, so the comparison shows that the very same cell objects remain,
        // not rebuilt ones that look alike.
        const auto cells = same->listSprite;
        const int colour = same->color;
        same->BlockRotate();
        EXPECT_EQ(same->listSprite, cells);
        EXPECT_EQ(same->color, colour);
    }
}
