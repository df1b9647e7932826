#include <string>

#include "tests/game/game_fixture.h"

using gametest::GameFixture;

namespace {

bool shown(const plat::Ref<plat::SpriteRenderer>& cell) { return cell && cell->gameObject()->activeSelf(); }

TEST(BoardSprites, NamesPerTheme) {
    struct Case {
        const char* theme;
        const char* cell4;       // cell sprite of colour 4
        const char* start4;      // cell read from the board file with value -4
        const char* shadingA;
        const char* shadingB;
        const char* shadow;
        const char* superBlock;
    };
    const Case cases[] = {
        {"Classic", "Classic/1", "Classic/1", "Classic/board_1", "Classic/board_2", "Classic/shadow", "Classic/superblock"},
        {"Dark", "Dark/4", "Dark/4", "Dark/board_4", "Dark/board_3", "Dark/shadow", "Dark/superblock"},
        {"Light", "Dark/4", "Light/4", "Light/board_4", "Light/board_3", "Light/shadow", "Light/superblock"},
        {"Blue", "1_6", "1_6", "Light/board_3", "Light/board_4", "Light/shadow", "Dark/superblock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        EXPECT_EQ(Game::CellSprite(c.theme, 4).view(), c.cell4);
        EXPECT_EQ(Game::StartCellSprite(c.theme, -4).view(), c.start4);
        EXPECT_STREQ(Game::ShadingSprite(c.theme, true), c.shadingA);
        EXPECT_STREQ(Game::ShadingSprite(c.theme, false), c.shadingB);
        EXPECT_STREQ(Game::ShadowSprite(c.theme), c.shadow);
        EXPECT_STREQ(Game::SuperBlockSprite(c.theme), c.superBlock);
    }
    // A name that is not exactly one of the four names no sprite at all.
    for (const char* other : {"classic", "", "Blue "}) {
        EXPECT_FALSE(Game::CellSprite(other, 1).ok);
        EXPECT_FALSE(Game::StartCellSprite(other, 1).ok);
        EXPECT_EQ(Game::ShadingSprite(other, true), nullptr);
        EXPECT_EQ(Game::ShadowSprite(other), nullptr);
        EXPECT_EQ(Game::SuperBlockSprite(other), nullptr);
    }
    // Dark names the sprite by the raw value when redrawing, so an empty cell asks for "Dark/-1".
    EXPECT_EQ(Game::CellSprite("Dark", -1).view(), "Dark/-1");
}

TEST_F(GameFixture, FreshInstallStartsOnAnEmptyHiddenBoard) {
    game->InitialStart();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            EXPECT_EQ((*game->board)(x, y), -1);
            EXPECT_FALSE(shown(game->spriteBoard[x][y]));
            EXPECT_FALSE(shown(game->highLightSpriteBoard[x][y]));
            EXPECT_FALSE(shown(game->testBlockBoard[x][y]));
            EXPECT_TRUE(shown(game->boardSpriteBoard[x][y]));
        }
    // Four layers of 81 cells under the board holder; the tutorial grid stays empty.
    EXPECT_EQ(world.Find("Board")->childCount(), 4 * 81);
    EXPECT_FALSE(game->tutorialBoard[0][0]);
}

TEST_F(GameFixture, BoardFileValuesBecomeTheStartingBoard) {
    files->arr.set(2, 7, 5);   // row 2, column 7
    files->arr.set(8, 8, -3);  // any value but 0 is occupied
    game->myCurentTheme = "Light";
    game->InitialStart();
    EXPECT_EQ((*game->board)(7, 2), 5);
    EXPECT_EQ((*game->board)(2, 7), -1);
    EXPECT_EQ((*game->board)(8, 8), -3);
    EXPECT_TRUE(shown(game->spriteBoard[7][2]));
    EXPECT_FALSE(shown(game->spriteBoard[2][7]));
    // The start of a game draws Light from the Light set, by the value's magnitude.
    EXPECT_EQ(game->spriteBoard[7][2]->sprite, "Light/5");
    EXPECT_EQ(game->spriteBoard[8][8]->sprite, "Light/3");
    EXPECT_EQ(game->spriteBoard[0][0]->sprite, "Light/1");
    // The two overlays stay hidden under file-loaded cells, so clearing such a cell later
    // leaves nothing on screen.
    EXPECT_FALSE(shown(game->highLightSpriteBoard[7][2]));
    EXPECT_FALSE(shown(game->testBlockBoard[7][2]));
}

TEST_F(GameFixture, CellsSitOnTheirBoardCellsAtTheirLayerDepth) {
    game->InitialStart();
    struct Layer {
        const SpriteGrid* grid;
        float z;
        const char* name72;
    };
    const Layer layers[] = {{&game->boardSpriteBoard, 2.f, "nen_cot: 7,dong: 2"},
                            {&game->spriteBoard, 1.f, "o_cot: 7,dong: 2"},
                            {&game->highLightSpriteBoard, 1.5f, "n: 7"},
                            {&game->testBlockBoard, 1.5f, "n: 7"}};
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.name72);
        const plat::Object* cell = (*l.grid)[7][2]->gameObject();
        const plat::Vec3 p = cell->transform.position();
        EXPECT_FLOAT_EQ(p.x, 3.0f);   // -4.5 + 7.5
        EXPECT_FLOAT_EQ(p.y, -0.9f);  // -3.4 + 2.5
        EXPECT_FLOAT_EQ(p.z, l.z);
        EXPECT_EQ(cell->name, l.name72);
    }
    EXPECT_FLOAT_EQ(game->highLightSpriteBoard[0][0]->color.a, 0.5f);
    EXPECT_EQ(game->highLightSpriteBoard[0][0]->sprite, "Classic/shadow");  // the start sets the shadow
}

TEST_F(GameFixture, ShadingIsACheckerboardOfWholeSquares) {
    game->InitialStart();  // fresh install: theme "Classic"
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const bool a = (x / 3 + y / 3) % 2 == 0;
            EXPECT_EQ(game->boardSpriteBoard[x][y]->sprite, a ? "Classic/board_1" : "Classic/board_2") << x << "," << y;
        }
    // Corners and centre are A.
    for (auto [x, y] : {std::pair{0, 0}, {8, 0}, {0, 8}, {8, 8}, {4, 4}}) EXPECT_EQ(game->boardSpriteBoard[x][y]->sprite, "Classic/board_1");
}

TEST_F(GameFixture, CellScaleFollowsTheStoredTheme) {
    // "Themes" absent reads as Blue.
    game->InitialStart();
    EXPECT_FLOAT_EQ(game->spriteBoard[0][0]->gameObject()->transform.localScale.x, 0.85f);
    plat::PrefText{"Themes", "Blue"} = "Dark";
    game->UpdateSize();
    for (plat::Object* child : world.Find("Board")->children()) ASSERT_FLOAT_EQ(child->transform.localScale.x, 0.75f);
}

TEST_F(GameFixture, BoardQueries) {
    game->board->fill(-1);
    EXPECT_TRUE(game->BoardStatus());
    (*game->board)(4, 4) = 0;  // 0 is occupied too
    EXPECT_FALSE(game->BoardStatus());

    // CheckBoard's first pair bounds x, the second y; the top-left square is x 0-2, y 6-8.
    fillBoard(-1);
    for (int x = 0; x < 3; ++x)
        for (int y = 6; y < 9; ++y) (*game->board)(x, y) = 2;
    struct Case {
        int r0, r1, c0, c1;
        bool full;
    };
    const Case cases[] = {{0, 3, 6, 9, true}, {6, 9, 0, 3, false}, {0, 3, 5, 9, false}, {0, 4, 6, 9, false},
                          {3, 3, 0, 9, true} /* empty range */};
    for (const Case& c : cases) EXPECT_EQ(game->CheckBoard(c.r0, c.r1, c.c0, c.c1), c.full) << c.r0 << c.r1 << c.c0 << c.c1;
}

TEST_F(GameFixture, BoardClearEmptiesAndCollectsInOrder) {
    game->InitialStart();
    fillBoard(3);
    game->listAct.clear();
    game->BoardClear(3, 6, 0, 3);
    ASSERT_EQ(game->listAct.size(), 9u);
    EXPECT_EQ(game->listAct[0], game->spriteBoard[3][0]);
    EXPECT_EQ(game->listAct[1], game->spriteBoard[3][1]);  // y runs inside x
    EXPECT_EQ(game->listAct[8], game->spriteBoard[5][2]);
    EXPECT_EQ((*game->board)(4, 1), -1);
    EXPECT_EQ((*game->board)(6, 1), 3);
}

TEST_F(GameFixture, PreviewLayersHide) {
    game->InitialStart();
    game->highLightSpriteBoard[2][3]->gameObject()->SetActive(true);
    game->testBlockBoard[4][5]->gameObject()->SetActive(true);
    game->ClearHolBoard();
    EXPECT_FALSE(shown(game->highLightSpriteBoard[2][3]));
    EXPECT_TRUE(shown(game->testBlockBoard[4][5]));
    game->MyClearHightLightBoard();
    EXPECT_FALSE(shown(game->testBlockBoard[4][5]));
}

TEST_F(GameFixture, SkinRedrawBeforeAnyGameChangesNothing) {
    const std::size_t before = world.objectCount();
    game->myCurentTheme = "Dark";
    game->UpdateGamePlay();
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_FALSE(game->boardSpriteBoard[0][0]);
}

TEST_F(GameFixture, SkinRedrawRestylesBoardQueueAndSuperBlock) {
    game->InitialStart();
    (*game->board)(1, 1) = 6;
    game->myCurentTheme = "Dark";
    game->UpdateGamePlay();
    EXPECT_EQ(game->boardSpriteBoard[0][0]->sprite, "Dark/board_4");
    EXPECT_EQ(game->boardSpriteBoard[3][0]->sprite, "Dark/board_3");
    EXPECT_EQ(game->spriteBoard[1][1]->sprite, "Dark/6");
    EXPECT_EQ(game->highLightSpriteBoard[0][0]->sprite, "Dark/shadow");
    for (const auto& piece : game->listBlockQueue)
        for (const auto& cell : piece->listSprite)
            if (cell) {
                EXPECT_EQ(cell->sprite, "Dark/" + std::to_string(piece->color));
            }
    // The super block's cell and the slot's background cell (the holder's second child).
    EXPECT_EQ(game->superBlock.front()->gameObject()->GetChild(0)->GetComponent<plat::SpriteRenderer>()->sprite, "Dark/superblock");
    EXPECT_EQ(world.Find("SuperBlockParent")->GetChild(1)->GetComponent<plat::SpriteRenderer>()->sprite, "Dark/superblock");
}

}  // namespace
