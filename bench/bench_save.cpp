// Saving and restoring a game: storelist and loaddata, each including the durable write or the
// read, with the board and queue files beside them. Prints medians against the 2 ms bar; it is
// a measurement, not a test, and never fails on a figure.
//
//   bench_save [folder]   (default: a fresh folder under /tmp, on the same disk as the data folder here)
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pieces/block.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "persistence/savedata.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/data_folders.h"

namespace {

struct Figures {
    double median, p90, worst;
};

Figures measure(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back()};
}

void print(const char* what, const Figures& f, double bar) {
    std::printf("%-34s median %6.3f ms  p90 %6.3f ms  worst %6.3f ms  %s\n", what, f.median, f.p90, f.worst,
                bar <= 0 ? "" : f.median <= bar ? "(within 2 ms)" : "(OVER 2 ms)");
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    bool made = false;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char name[] = "/tmp/plenquor-bench-save-XXXXXX";
        if (!::mkdtemp(name)) return 1;
        folder = name;
        made = true;
    }
    plat::Log::setEcho(false);
    plat::setDataFolder(folder);

    plat::World world;
    Game* game = world.CreateObject("GameController")->AddComponent<Game>();
    savedata* save = world.CreateObject("Persistence")->AddComponent<savedata>();
    MatrixHandler* mh = save->gameObject()->AddComponent<MatrixHandler>();
    world.runFrame(10'000'000);
    game->myCurentTheme = "Dark";

    // A board in play: every cell object built, a mixed board, three pieces waiting.
    plat::Object* boardObj = world.CreateObject("Board");
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            plat::Object* o = world.CreateObject("o_cot", boardObj);
            auto* r = o->AddComponent<plat::SpriteRenderer>();
            o->SetActive(false);
            game->spriteBoard[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = plat::Ref<plat::SpriteRenderer>(r);
            (*game->board)(x, y) = (x * 7 + y * 3) % 4 == 0 ? BoardGrid::kEmpty : 1 + (x + y) % 9;
        }
    for (BlockType t : {BlockType::I3, BlockType::NT, BlockType::L}) {
        auto* b = world.CreateObject("Block")->AddComponent<Block>();
        b->blockType = t;
        game->listBlockQueue.push_back(plat::Ref<Block>(b));
    }
    save->dataArray = game->board;

    constexpr int kRuns = 300;
    std::printf("folder %s, %d runs each\n", folder.c_str(), kRuns);
    const Figures store = measure(kRuns, [&] { save->storelist(); });
    const Figures load = measure(kRuns, [&] {
        if (!save->loaddata()) std::printf("loaddata failed\n");
    });
    const Figures boardFile = measure(kRuns, [&] { mh->WriteDataInMatrix2(); });
    const Figures queueFile = measure(kRuns, [&] { mh->BlockQueueMatrix(std::array<int, 3>{3, 14, 7}); });
    const Figures startUp = measure(kRuns, [&] { mh->LoadFiles(); });
    print("storelist (durable write)", store, 2.0);
    print("loaddata (read, parse, restore)", load, 2.0);
    print("board file write (durable)", boardFile, 0);
    print("queue file write (durable)", queueFile, 0);
    print("board and queue start-up read", startUp, 0);

    if (made) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return 0;
}
