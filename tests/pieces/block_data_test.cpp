/*
 * Checks the piece catalogue against two hand-written tables: how each mask is drawn, and which
 * mask each kind shows at each orientation index. Both tables name masks by pointer to member, so
 * one table serves whichever BlockData object a test creates. Masks are compared by address when
 * identity matters and by their rows when the drawing matters. The last two tests cover the static
 * BlockData::_instance, which outlives a test, so their fixture resets it and the log on both
 * sides of each run.
 */
#include "pieces/block_data.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace {

using Rows = std::vector<std::string>;
using Field = const CellMask* const BlockData::*;

// A null member pointer means "no mask here" and gives a null mask. This lets the tables write
// nullptr for an empty orientation and compare it directly with what GetBlockArray returns.
const CellMask* maskOf(const BlockData& data, Field f) {
    return f ? data.*f : nullptr;
}

// One expected drawing. w is the length of each string in rows and h the number of strings, so
// l_Block_3x2_1 with {"111", "100"} is 3 wide and 2 high, with its single lower cell at the left.
struct NamedMask {
    const char* name;
    Field field;
    int w;
    int h;
    Rows rows;  // top row first
};

// Each mask as drawn; the catalogue writes them column by column, so a transposed or flipped
// entry shows up here.
const std::vector<NamedMask>& namedMasks() {
    static const std::vector<NamedMask> table = {
        {"i1_Block_1x1", &BlockData::i1_Block_1x1, 1, 1, {"1"}},
        {"i2_Block_1x2", &BlockData::i2_Block_1x2, 1, 2, {"1", "1"}},
        {"i2_Block_2x1", &BlockData::i2_Block_2x1, 2, 1, {"11"}},
        {"i3_Block_1x3", &BlockData::i3_Block_1x3, 1, 3, {"1", "1", "1"}},
        {"i3_Block_3x1", &BlockData::i3_Block_3x1, 3, 1, {"111"}},
        {"i4_Block_1x4", &BlockData::i4_Block_1x4, 1, 4, {"1", "1", "1", "1"}},
        {"i4_Block_4x1", &BlockData::i4_Block_4x1, 4, 1, {"1111"}},
        // Four cells long despite the names.
        {"i5_Block_1x5", &BlockData::i5_Block_1x5, 1, 4, {"1", "1", "1", "1"}},
        {"i5_Block_5x1", &BlockData::i5_Block_5x1, 4, 1, {"1111"}},
        {"a_Block_2x2_1", &BlockData::a_Block_2x2_1, 2, 2, {"11", "01"}},
        {"a_Block_2x2_2", &BlockData::a_Block_2x2_2, 2, 2, {"01", "11"}},
        {"a_Block_2x2_3", &BlockData::a_Block_2x2_3, 2, 2, {"11", "10"}},
        {"a_Block_2x2_4", &BlockData::a_Block_2x2_4, 2, 2, {"10", "11"}},
        {"o_Block_2x2_5", &BlockData::o_Block_2x2_5, 2, 2, {"11", "11"}},
        {"l_Block_3x2_1", &BlockData::l_Block_3x2_1, 3, 2, {"111", "100"}},
        {"l_Block_3x2_2", &BlockData::l_Block_3x2_2, 3, 2, {"001", "111"}},
        {"l_Block_2x3_3", &BlockData::l_Block_2x3_3, 2, 3, {"10", "10", "11"}},
        {"l_Block_2x3_4", &BlockData::l_Block_2x3_4, 2, 3, {"11", "01", "01"}},
        {"N_Block_3x3_1", &BlockData::N_Block_3x3_1, 3, 3, {"111", "100", "100"}},
        {"N_Block_3x3_2", &BlockData::N_Block_3x3_2, 3, 3, {"111", "001", "001"}},
        {"N_Block_3x3_3", &BlockData::N_Block_3x3_3, 3, 3, {"001", "001", "111"}},
        {"N_Block_3x3_4", &BlockData::N_Block_3x3_4, 3, 3, {"100", "100", "111"}},
        {"P_Block_3x3_1", &BlockData::P_Block_3x3_1, 3, 3, {"010", "111", "010"}},
        {"NT_Block_3x3_1", &BlockData::NT_Block_3x3_1, 3, 3, {"100", "111", "100"}},
        {"NT_Block_3x3_2", &BlockData::NT_Block_3x3_2, 3, 3, {"001", "111", "001"}},
        {"NT_Block_3x3_3", &BlockData::NT_Block_3x3_3, 3, 3, {"010", "010", "111"}},
        {"NT_Block_3x3_4", &BlockData::NT_Block_3x3_4, 3, 3, {"111", "010", "010"}},
        {"z_Block_2x3_1", &BlockData::z_Block_2x3_1, 2, 3, {"01", "11", "10"}},
        {"z_Block_2x3_2", &BlockData::z_Block_2x3_2, 2, 3, {"10", "11", "01"}},
        {"z_Block_3x2_3", &BlockData::z_Block_3x2_3, 3, 2, {"110", "011"}},
        {"z_Block_3x2_4", &BlockData::z_Block_3x2_4, 3, 2, {"011", "110"}},
        {"t_Block_2x3_5", &BlockData::t_Block_2x3_5, 2, 3, {"01", "11", "01"}},
        {"t_Block_2x3_6", &BlockData::t_Block_2x3_6, 2, 3, {"10", "11", "10"}},
        {"t_Block_3x2_5", &BlockData::t_Block_3x2_5, 3, 2, {"010", "111"}},
        {"t_Block_3x2_6", &BlockData::t_Block_3x2_6, 3, 2, {"111", "010"}},
        {"c_Block_3x2_7", &BlockData::c_Block_3x2_7, 3, 2, {"101", "111"}},
        {"c_Block_3x2_8", &BlockData::c_Block_3x2_8, 3, 2, {"111", "101"}},
        {"c_Block_2x3_7", &BlockData::c_Block_2x3_7, 2, 3, {"11", "10", "11"}},
        {"c_Block_2x3_8", &BlockData::c_Block_2x3_8, 2, 3, {"11", "01", "11"}},
    };
    return table;
}

TEST(BlockData, EveryMaskHasItsSizeAndCells) {
    const BlockData data;
    // Guards the table itself: a row dropped by mistake would otherwise just go untested.
    ASSERT_EQ(namedMasks().size(), 39u);
    std::set<const CellMask*> distinct;
    for (const NamedMask& e : namedMasks()) {
        SCOPED_TRACE(e.name);
        const CellMask* m = maskOf(data, e.field);
        // Fatal, because the lines below dereference the mask.
        ASSERT_NE(m, nullptr);
        // The set holds addresses, so two masks with equal cells still count as two.
        distinct.insert(m);
        EXPECT_EQ(m->width(), e.w);
        EXPECT_EQ(m->height(), e.h);
        // Size and cell count alone would let a mirrored mask through: "11/01" and "10/11" are
        // both 2 x 2 with three cells.
        EXPECT_EQ(m->rowsTopFirst(), e.rows);
    }
    // Each field is its own mask, even where two draw alike (the i4 and i5 bars).
    EXPECT_EQ(distinct.size(), namedMasks().size());
}

// What one kind must do for any index. A kind with a single shape repeats it in byIndex and in
// otherIndex; the others leave both null where they have no orientation.
struct KindCase {
    BlockType kind;
    // Number of different masks seen over indices 0 to 3, not the number of indices that answer: O
    // answers at all four but has 1.
    int orientations;
    // Cells in every orientation of the kind. It is 4 for I5 as well, matching its masks above.
    int filled;
    std::array<Field, 4> byIndex;
    Field otherIndex;  // any index outside 0 to 3
};

// Which field each kind shows at each orientation index.
const std::vector<KindCase>& kindCases() {
    using D = BlockData;
    // The order inside byIndex matters, since a turn moves through these indices. L alternates
    // between 2 x 3 and 3 x 2, while Z, C and T list both 2 x 3 masks before the 3 x 2 ones.
    static const std::vector<KindCase> table = {
        {BlockType::I1,
         1,
         1,
         {&D::i1_Block_1x1, &D::i1_Block_1x1, &D::i1_Block_1x1, &D::i1_Block_1x1},
         &D::i1_Block_1x1},
        {BlockType::I2, 2, 2, {&D::i2_Block_1x2, &D::i2_Block_2x1, nullptr, nullptr}, nullptr},
        {BlockType::I3, 2, 3, {&D::i3_Block_1x3, &D::i3_Block_3x1, nullptr, nullptr}, nullptr},
        {BlockType::I4, 2, 4, {&D::i4_Block_1x4, &D::i4_Block_4x1, nullptr, nullptr}, nullptr},
        {BlockType::I5, 2, 4, {&D::i5_Block_1x5, &D::i5_Block_5x1, nullptr, nullptr}, nullptr},
        {BlockType::O,
         1,
         4,
         {&D::o_Block_2x2_5, &D::o_Block_2x2_5, &D::o_Block_2x2_5, &D::o_Block_2x2_5},
         &D::o_Block_2x2_5},
        {BlockType::L,
         4,
         4,
         {&D::l_Block_2x3_3, &D::l_Block_3x2_2, &D::l_Block_2x3_4, &D::l_Block_3x2_1},
         nullptr},
        {BlockType::Z,
         4,
         4,
         {&D::z_Block_2x3_1, &D::z_Block_2x3_2, &D::z_Block_3x2_3, &D::z_Block_3x2_4},
         nullptr},
        {BlockType::C,
         4,
         5,
         {&D::c_Block_2x3_7, &D::c_Block_2x3_8, &D::c_Block_3x2_7, &D::c_Block_3x2_8},
         nullptr},
        {BlockType::A,
         4,
         3,
         {&D::a_Block_2x2_1, &D::a_Block_2x2_2, &D::a_Block_2x2_3, &D::a_Block_2x2_4},
         nullptr},
        {BlockType::T,
         4,
         4,
         {&D::t_Block_2x3_5, &D::t_Block_2x3_6, &D::t_Block_3x2_5, &D::t_Block_3x2_6},
         nullptr},
        {BlockType::N,
         4,
         5,
         {&D::N_Block_3x3_1, &D::N_Block_3x3_2, &D::N_Block_3x3_3, &D::N_Block_3x3_4},
         nullptr},
        {BlockType::P,
         1,
         5,
         {&D::P_Block_3x3_1, &D::P_Block_3x3_1, &D::P_Block_3x3_1, &D::P_Block_3x3_1},
         &D::P_Block_3x3_1},
        {BlockType::NT,
         4,
         5,
         {&D::NT_Block_3x3_1, &D::NT_Block_3x3_2, &D::NT_Block_3x3_3, &D::NT_Block_3x3_4},
         nullptr},
    };
    return table;
}

TEST(BlockData, GetBlockArrayFollowsTheOrientationTable) {
    const BlockData data;
    ASSERT_EQ(kindCases().size(), 14u);
    for (const KindCase& k : kindCases()) {
        std::set<const CellMask*> shown;
        // The range reaches past both ends of 0 to 3, so otherIndex is tried with negative and
        // with too large indices.
        for (int r = -3; r <= 9; ++r) {
            SCOPED_TRACE("kind " + std::to_string(static_cast<int>(k.kind)) + " index " + std::to_string(r));
            // The range test comes first, so a negative r is never converted to an unsigned array
            // index.
            const Field expected = r >= 0 && r < 4 ? k.byIndex[static_cast<std::size_t>(r)] : k.otherIndex;
            const CellMask* got = data.GetBlockArray(k.kind, r);
            // Compares addresses. I4 and I5 draw the same bars, so comparing cells could not tell
            // whether the kinds were swapped.
            EXPECT_EQ(got, maskOf(data, expected));
            // Null is the right answer for some indices, such as I2 at 2, and has no cells to
            // count.
            if (!got) continue;
            // Turning a piece never changes how many cells it has.
            EXPECT_EQ(got->cellCount(), k.filled);
            if (r >= 0 && r < 4) shown.insert(got);
        }
        // Repeats collapse in the set: I2 leaves 2 masks, L leaves 4 and P leaves 1.
        EXPECT_EQ(static_cast<int>(shown.size()), k.orientations) << "kind " << static_cast<int>(k.kind);
    }
}

// The kinds 0 and 15 lie just outside the range 1 to 14. They give null even at indices 0 to 3,
// where every real single-shape kind has an answer.
TEST(BlockData, UnknownKindsAndIndicesGiveNothing) {
    const BlockData data;
    for (int kind : {0, 15, -1, 100})
        for (int r : {-1, 0, 1, 2, 3, 4, 7})
            EXPECT_EQ(data.GetBlockArray(static_cast<BlockType>(kind), r), nullptr) << kind << "," << r;
    // The first index past a two-way kind, then the first past a four-way one.
    EXPECT_EQ(data.GetBlockArray(BlockType::I2, 2), nullptr);
    EXPECT_EQ(data.GetBlockArray(BlockType::L, 4), nullptr);
}

// Masks belong to no single catalogue object, so a pointer obtained through one can be compared
// with a pointer obtained through another.
TEST(BlockData, EveryCatalogueHandsOutTheSameMasks) {
    const BlockData first;
    const BlockData second;
    for (const KindCase& k : kindCases())
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(first.GetBlockArray(k.kind, r), second.GetBlockArray(k.kind, r));
            EXPECT_EQ(first.GetBlockArray(k.kind, r), first.GetBlockArray(k.kind, r));
        }
}

// Starts each test with no registered catalogue and an empty captured log, and restores echoing
// afterwards so that other tests log as usual.
class BlockDataInstance : public ::testing::Test {
  protected:
    void SetUp() override {
        BlockData::_instance.reset();
        plat::Log::setEcho(false);
        plat::Log::setCapture(true);
        plat::Log::clearCaptured();
    }
    void TearDown() override {
        BlockData::_instance.reset();
        plat::Log::setCapture(false);
        plat::Log::clearCaptured();
        plat::Log::setEcho(true);
    }
    // Counts captured lines that are errors and match the text exactly; each comparison adds 0 or
    // 1.
    static int errorLines(const char* text) {
        int n = 0;
        for (const plat::LogLine& l : plat::Log::captured())
            n += l.level == plat::LogLevel::Error && l.text == text;
        return n;
    }
};

TEST_F(BlockDataInstance, MissingCatalogueLogsAndGivesNothing) {
    EXPECT_EQ(BlockData::Instance(), nullptr);
    EXPECT_EQ(errorLines("BlockData is Null"), 1);
}

TEST_F(BlockDataInstance, TheLastCreatedCatalogueIsRegisteredAndSurvivesSceneLoads) {
    plat::World world;
    plat::Object* firstObj = world.CreateObject("BlockData");
    BlockData* first = firstObj->AddComponent<BlockData>();
    EXPECT_EQ(BlockData::Instance(), first);
    // Asking again must not change the answer.
    EXPECT_EQ(BlockData::Instance(), BlockData::Instance());
    EXPECT_TRUE(firstObj->survivesSceneLoad());

    plat::Object* secondObj = world.CreateObject("BlockData");
    BlockData* second = secondObj->AddComponent<BlockData>();
    EXPECT_EQ(BlockData::Instance(), second);
    EXPECT_EQ(errorLines("BlockData is Null"), 0);

    // A destroyed catalogue is no longer handed out.
    world.Destroy(secondObj);
    // The destroyed object is checked after one more frame of 10 ms. The first catalogue still
    // exists, yet it does not take over: the result is null.
    world.runFrame(10'000'000);
    EXPECT_EQ(BlockData::Instance(), nullptr);
    // The count was 0 before the destruction, so this one line comes from the lookup just above.
    EXPECT_EQ(errorLines("BlockData is Null"), 1);
}

}  // namespace
