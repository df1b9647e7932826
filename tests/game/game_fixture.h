#pragma once
// A small world for the game controller: the cell and piece templates, the holders, three rotate
// indicators, the shape catalogue and a Game wired to them, built from scene data like the
// shipped scene. Preferences live in a fresh memory store; the board file's keeper is a
// MatrixHandler that reads no files, so a test sets its matrix directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/block.h"
#include "board/block_data.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"

namespace gametest {

constexpr std::int64_t kFrame = 10'000'000;  // 10 ms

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

struct GameFixture : ::testing::Test {
    plat::World world;
    plat::SceneDesc desc;
    Game* game = nullptr;
    QuietMatrixHandler* files = nullptr;

    // Called before the scene is built, for preferences the game reads at start.
    virtual void SetUpPrefs() {}
    // Called once the scene is built, before its first frame (and so before Game::Start).
    virtual void BeforeFirstFrame() {}

    void SetUp() override {
        plat::Time::frameCount = 0;
        plat::Time::timeNs = 0;
        plat::Time::time = 0;
        plat::Time::deltaTime = 0;
        plat::Prefs::setStore(nullptr);
        plat::Log::setEcho(false);
        plat::Log::setCapture(true);
        plat::Log::clearCaptured();
        auto& r = plat::ComponentRegistry::instance();
        r.add<plat::SpriteRenderer>("SpriteRenderer");
        r.add<BlockData>("BlockData");
        r.add<Block>("Block");
        r.add<Game>("Game");
        SetUpPrefs();
        std::vector<std::string> errors;
        ASSERT_TRUE(plat::SceneLoader::parse(nlohmann::json::parse(kSceneJson), "game test", desc, errors)) << errors.front();
        world.setSceneBuilder([this](plat::World& w, int) {
            std::vector<std::string> errs;
            plat::SceneLoader::build(w, desc, errs);
            ASSERT_TRUE(errs.empty()) << errs.front();
        });
        world.buildScene(0);
        game = world.Find("GameController")->GetComponent<Game>();
        ASSERT_NE(game, nullptr);
        files = world.CreateObject("Files")->AddComponent<QuietMatrixHandler>();
        game->matrixHandler = plat::Ref<MatrixHandler>(files);
        BeforeFirstFrame();
        frame();  // Start of every component
    }
    void TearDown() override {
        plat::Log::setCapture(false);
        plat::Prefs::setStore(nullptr);
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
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
