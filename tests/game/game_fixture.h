#pragma once
// A small world for the game controller: the cell and piece templates, the holders, three rotate
// indicators, the shape catalogue and a Game wired to them, built from scene data like the
// shipped scene. Preferences live in a fresh memory store; the board file's keeper is a
// MatrixHandler that reads no files, so a test sets its matrix directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pieces/block.h"
#include "pieces/block_data.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "tests/support/test_world.h"

namespace gametest {

struct QuietMatrixHandler : MatrixHandler {
  protected:
    void Start() override {}
};

inline const char* kSceneJson = R"({"objects": [
  {"name": "Catalogue", "components": [{"type": "BlockData"}]},
  {"name": "GameController", "components": [{"type": "Game",
     "botleftBoardPos": [-4.5, -3.4, 0], "toprightBoardPos": [4.5, 5.6, 0],
     "blockModel": "$Block", "blockModel_1": "$SuperBlock", "cellMode": "$Cell",
     "parentsBlockQueue": "/BlockQueue", "superBlockParent": "/SuperBlockParent", "parentsBoard": "/Board",
     "rotateImage": ["/Rot/S0", "/Rot/S1", "/Rot/S2"]}]},
  {"name": "Board"},
  {"name": "BlockQueue"},
  {"name": "SuperBlockParent", "children": [{"name": "Halo"}]},
  {"name": "Rot", "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}]},
  {"name": "Templates", "active": false, "children": [
    {"name": "Cell", "components": [{"type": "SpriteRenderer", "sprite": "Classic/board_1"}],
     "children": [{"name": "Placed", "active": false}, {"name": "Clear", "active": false}]},
    {"name": "Block", "components": [{"type": "Block", "spriteModel": "$Cell"}]},
    {"name": "SuperBlock", "components": [{"type": "Block", "spriteModel": "$Cell", "queueBlockIndex": -1}]}
  ]}
]})";

struct GameFixture : testsupport::TestWorld {
    Game* game = nullptr;
    QuietMatrixHandler* files = nullptr;

    // Called before the scene is built, for preferences the game reads at start.
    virtual void SetUpPrefs() {}
    // Called once the scene is built, before its first frame (and so before Game::Start).
    virtual void BeforeFirstFrame() {}

    void SetUp() override {
        TestWorld::SetUp();
        SetUpPrefs();
        ASSERT_NO_FATAL_FAILURE(useScene(kSceneJson, "game test"));
        world.buildScene(0);
        game = world.Find("GameController")->GetComponent<Game>();
        ASSERT_NE(game, nullptr);
        files = world.CreateObject("Files")->AddComponent<QuietMatrixHandler>();
        game->matrixHandler = plat::Ref<MatrixHandler>(files);
        BeforeFirstFrame();
        frame();  // Start of every component
    }

    // Fills every board cell with `v`, then empties the listed cells.
    void fillBoard(int v, std::initializer_list<std::pair<int, int>> holes = {}) {
        game->board->fill(v);
        for (auto [x, y] : holes) (*game->board)(x, y) = BoardGrid::kEmpty;
    }

    // Replaces the queue by pieces of the given kinds and orientations (in slots 0, 1, 2).
    void setQueue(std::initializer_list<std::pair<BlockType, int>> pieces) {
        game->createNewBlockQueue();
        int slot = 0;
        for (auto [kind, rot] : pieces) {
            Block* b = game->listBlockQueue[static_cast<std::size_t>(slot++)].get();
            b->blockType = kind;
            b->curentRotateIndex = rot;
            b->array = BlockData::Instance()->GetBlockArray(kind, rot);
            b->w = b->array->width();
            b->h = b->array->height();
        }
        while (static_cast<int>(game->listBlockQueue.size()) > slot) game->listBlockQueue.pop_back();
    }
};

}  // namespace gametest
