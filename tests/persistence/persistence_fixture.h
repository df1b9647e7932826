#pragma once
// A world with its own data folder and a fresh preference store, plus the pieces the saved game
// reads from the game controller: the controller itself, its 81 placed-cell sprites (hidden, as
// a new board builds them) and queue pieces.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "pieces/test_keys.h"
#include "pieces/block.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "persistence/savedata.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_folders.h"
#include "platform/store/prefs.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/platform/store/scratch_folder.h"

namespace persistencetest {

using plat::test::slurp;
using plat::test::spill;

struct PersistenceFixture : ::testing::Test {
    void SetUp() override {
        enginetest::resetTime();
        plat::Prefs::setStore(nullptr);
        plat::setDataFolder(folder.path());
    }
    void TearDown() override {
        plat::setDataFolder("");
        plat::Prefs::setStore(nullptr);
    }

    std::string file(const std::string& name) const { return folder.file(name); }

    MatrixHandler* addMatrixHandler() { return world.CreateObject("Persistence")->AddComponent<MatrixHandler>(); }

    // Each addition is wired as the game's composition root wires a scene.
    savedata* addSavedata() {
        savedata* s = world.CreateObject("SaveData")->AddComponent<savedata>();
        app::WireScene(world);
        return s;
    }

    Game* addGame(const std::string& theme = "Classic") {
        game = world.CreateObject("GameController")->AddComponent<Game>();
        game->myCurentTheme = theme;
        app::WireScene(world);
        return game;
    }

    // The placed-cell layer of a new board: every cell hidden, drawn with sprite.
    void buildCells(const std::string& sprite = "Classic/1") {
        plat::Object* boardObj = world.CreateObject("Board");
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                plat::Object* o = world.CreateObject("o_cot: " + std::to_string(x) + ",dong: " + std::to_string(y), boardObj);
                auto* r = o->AddComponent<plat::SpriteRenderer>();
                r->SetSprite(sprite);
                o->SetActive(false);
                game->spriteBoard[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = plat::Ref<plat::SpriteRenderer>(r);
            }
    }

    void addQueuePiece(BlockType kind) {
        auto* b = world.CreateObject("Block")->AddComponent<Block>();
        b->blockType = kind;
        game->listBlockQueue.push_back(plat::Ref<Block>(b));
    }

    plat::SpriteRenderer& cell(int x, int y) {
        return *game->spriteBoard[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
    }
    bool shown(int x, int y) { return cell(x, y).gameObject()->activeSelf(); }

    // One frame with these keys down, in a game started with the testers' keys.
    void pressKeys(std::initializer_list<plat::Key> keys) {
        TestKeys::enabled = true;
        plat::Input::beginFrame();
        for (plat::Key k : keys) {
            plat::InputEvent e;
            e.kind = plat::InputEvent::Kind::KeyDown;
            e.key = k;
            plat::Input::apply(e, false);
        }
        world.runFrame(enginetest::kFrame);
        plat::Input::beginFrame();
        TestKeys::enabled = false;
    }

    static bool hasLine(plat::LogLevel level, const std::string& text) {
        for (const plat::LogLine& l : plat::Log::captured())
            if (l.level == level && l.text == text) return true;
        return false;
    }

    plat::test::ScratchFolder folder;
    plat::test::LogCapture log;
    plat::World world;
    Game* game = nullptr;
};

}  // namespace persistencetest
