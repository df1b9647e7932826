// Frames of play on a real board: a piece dragged over the board (the preview recomputed every
// frame) and a clear running (the shrink of every cleared cell). Prints the median CPU time of
// one whole engine frame for each against a bar of 0.5 ms; a measurement, not a test.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_clock.h"
#include "pieces/block.h"
#include "pieces/block_data.h"
#include "app/wiring.h"
#include "game/game.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace {

constexpr std::int64_t kFrame = 10'000'000;
constexpr double kBarMs = 0.5;

const char* kScene = R"({"objects": [
  {"name": "Catalogue", "components": [{"type": "BlockData"}]},
  {"name": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "GameController", "components": [{"type": "Game",
     "botleftBoardPos": [-4.5, -3.4, 0], "toprightBoardPos": [4.5, 5.6, 0],
     "blockModel": "$Block", "blockModel_1": "$SuperBlock", "cellMode": "$Cell",
     "parentsBlockQueue": "/BlockQueue", "superBlockParent": "/SuperBlockParent", "parentsBoard": "/Board"}]},
  {"name": "Board"},
  {"name": "BlockQueue"},
  {"name": "SuperBlockParent", "children": [{"name": "Halo"}]},
  {"name": "Templates", "active": false, "children": [
    {"name": "Cell", "components": [{"type": "SpriteRenderer", "sprite": "Classic/board_1"}],
     "children": [{"name": "Placed", "active": false}, {"name": "Clear", "active": false}]},
    {"name": "Block", "components": [{"type": "Block", "spriteModel": "$Cell"}]},
    {"name": "SuperBlock", "components": [{"type": "Block", "spriteModel": "$Cell"}]}
  ]}
]})";

using bench::median;
using bench::threadCpuMs;

void pointer(plat::InputEvent::Kind kind, plat::Vec3 world) {
    const plat::Vec2 px = plat::Camera::main->WorldToScreenPoint(world);
    plat::InputEvent e;
    e.kind = kind;
    e.x = px.x;
    e.y = px.y;
    plat::Input::apply(e, true);
}

double timedFrame(plat::World& world) {
    const double t0 = threadCpuMs();
    world.runFrame(kFrame);
    return threadCpuMs() - t0;
}

void report(const char* what, const std::vector<double>& ms) {
    const double m = median(ms);
    std::printf("%-44s median %.4f ms over %zu frames (bar %.1f ms: %s)\n", what, m, ms.size(), kBarMs,
                m <= kBarMs ? "met" : "MISSED");
}

}  // namespace

int main() {
    plat::Log::setEcho(false);
    auto& r = plat::ComponentRegistry::instance();
    r.add<plat::SpriteRenderer>("SpriteRenderer");
    r.add<plat::Camera>("Camera");
    r.add<BlockData>("BlockData");
    r.add<Block>("Block");
    r.add<Game>("Game");
    plat::SceneDesc desc;
    std::vector<std::string> errors;
    if (!plat::SceneLoader::parse(nlohmann::json::parse(kScene), "bench", desc, errors)) {
        std::printf("scene: %s\n", errors.empty() ? "?" : errors.front().c_str());
        return 1;
    }
    plat::World world;
    world.setSceneBuilder([&desc](plat::World& w, int) {
        std::vector<std::string> errs;
        plat::SceneLoader::build(w, desc, errs);
        app::WireScene(w);
    });
    world.buildScene(0);
    world.onEvents = [] { plat::Input::beginFrame(); };
    Game* game = world.Find("GameController")->GetComponent<Game>();
    world.runFrame(kFrame);
    game->InitialStart();
    world.runFrame(kFrame);

    // A board a fifth full, so the preview finds fits and misses as the finger wanders.
    BoardGrid& b = *game->board;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if ((x * 7 + y * 3) % 5 == 0) b(x, y) = 4;

    // Dragging: the finger moves every frame between board cells.
    std::vector<double> drag;
    {
        // An L of four cells: it fits in some places of this board and not in others.
        Block* piece = game->listBlockQueue.front().get();
        piece->setType(static_cast<int>(BlockType::L), 0);
        pointer(plat::InputEvent::Kind::PointerDown, piece->originCenterBlockPos);
        game->OnTouchDown();
        if (game->currSelectionBlock.get() != piece) {
            std::printf("the press did not pick the piece up\n");
            return 1;
        }
        for (int i = 0; i < 10; ++i) world.runFrame(kFrame);  // past the lift and the drag's delay
        int withPreview = 0;
        for (int i = 0; i < 3000; ++i) {
            const plat::Vec3 finger{-3.5f + static_cast<float>(i % 8), -4.0f + static_cast<float>((i / 8) % 6), 0.f};
            pointer(plat::InputEvent::Kind::PointerMove, finger);
            drag.push_back(timedFrame(world));
            bool any = false;
            for (const auto& column : game->highLightSpriteBoard)
                for (const auto& cell : column) any = any || cell->gameObject()->activeSelf();
            withPreview += any ? 1 : 0;
        }
        std::printf("dragging: %d of 3000 frames showed a preview; piece at %.2f %.2f; fits somewhere %d\n", withPreview,
                    static_cast<double>(piece->transform().position().x), static_cast<double>(piece->transform().position().y),
                    Game::FitsAnywhere(b, *piece->array, piece->w, piece->h) ? 1 : 0);
        // Let go off the board: the piece flies home.
        pointer(plat::InputEvent::Kind::PointerMove, piece->originCenterBlockPos);
        pointer(plat::InputEvent::Kind::PointerUp, piece->originCenterBlockPos);
        game->OnTouchUp();
        for (int i = 0; i < 10; ++i) world.runFrame(kFrame);
    }

    // Clearing: the largest clear there is, three rows and three columns (45 cells), repeated.
    std::vector<double> clear;
    for (int round = 0; round < 60; ++round) {
        LineList rows, cols;
        for (int i : {1, 4, 7}) {
            rows.push_back(i);
            cols.push_back(i);
            for (int k = 0; k < 9; ++k) {
                b(k, i) = 5;
                b(i, k) = 5;
                game->spriteBoard[k][i]->gameObject()->SetActive(true);
                game->spriteBoard[i][k]->gameObject()->SetActive(true);
            }
        }
        b(0, 0) = 5;  // something stays, so no bonus is given
        game->StartCoroutine(game->DestroyRowCol(rows, cols));
        for (int i = 0; i < 50; ++i) clear.push_back(timedFrame(world));
        if (round == 0)
            std::printf("clearing: a cleared cell at scale %.3f before the scoring step\n",
                        static_cast<double>(game->spriteBoard[1][0]->transform().localScale.x));
        world.runFrame(kFrame);  // the scoring step
    }

    report("frame while dragging (preview recomputed)", drag);
    report("frame of a running clear (45 cells)", clear);
    return 0;
}
