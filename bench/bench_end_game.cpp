// The end-of-game test on a nearly full board with three five-cell pieces waiting: the search
// has to walk every corner of every piece before it finds the one fit or gives up. Prints the
// median time of one search, the part of CheckEndGame2 that runs on every refill (a game over
// itself happens once a game); a measurement, not a test.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_clock.h"
#include "pieces/block.h"
#include "pieces/block_data.h"
#include "game/game.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

using bench::median;
using bench::wallUs;

int main() {
    plat::Log::setEcho(false);
    plat::World world;
    BlockData* catalogue = world.CreateObject("Catalogue")->AddComponent<BlockData>();
    Game* game = world.CreateObject("GameController")->AddComponent<Game>();

    // Three five-cell shapes: the plus-like NT, the P and a turned NT.
    const std::pair<BlockType, int> kinds[] = {{BlockType::NT, 0}, {BlockType::P, 0}, {BlockType::NT, 1}};
    for (auto [kind, rot] : kinds) {
        Block* b = world.CreateObject("Piece")->AddComponent<Block>();
        b->blockType = kind;
        b->array = catalogue->GetBlockArray(kind, rot);
        b->w = b->array->width();
        b->h = b->array->height();
        game->listBlockQueue.push_back(plat::Ref<Block>(b));
        std::printf("piece %d: %d x %d, %d cells\n", static_cast<int>(kind), b->w, b->h, b->array->cellCount());
    }

    // Nearly full: a scatter of single holes where no five-cell shape fits, and one 3 x 3 hole
    // in the top-right corner where the first shape fits only at the last corner it tries.
    struct Board {
        const char* what;
        bool fits;
    };
    const Board boards[] = {{"no fit anywhere", false}, {"one fit, in the top-right corner", true}};
    for (const Board& kind : boards) {
        BoardGrid& b = *game->board;
        b.fill(3);
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if ((x * 7 + y * 3) % 5 == 0) b(x, y) = BoardGrid::kEmpty;
        if (kind.fits)
            for (int x = 6; x < 9; ++x)
                for (int y = 6; y < 9; ++y) b(x, y) = BoardGrid::kEmpty;

        Game::FitResult result = Game::FitResult::Failed;
        constexpr int kRounds = 2001, kCallsPerRound = 100;
        std::vector<double> perCall;
        perCall.reserve(kRounds);
        for (int r = 0; r < kRounds; ++r) {
            const double t0 = wallUs();
            for (int i = 0; i < kCallsPerRound; ++i) result = game->SearchQueueFit();
            perCall.push_back((wallUs() - t0) / kCallsPerRound);
        }
        const bool ended = result == Game::FitResult::NoFit;
        std::printf("Fit search, three 5-cell pieces, %s: median %.3f us per call (game %s)\n", kind.what, median(perCall),
                    ended ? "ended" : "goes on");
        if (ended == kind.fits) std::printf("  unexpected outcome for this board\n");
    }
    return 0;
}
