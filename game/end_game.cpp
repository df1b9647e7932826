// The end of a game: no waiting piece fits anywhere on the board. Only the queue pieces count;
// the super block and turning a piece are not considered.
#include <exception>
#include <string>

#include "board/board_rules.h"
#include "pieces/block.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "persistence/score_manager.h"
#include "platform/engine/log.h"

bool Game::FitsAnywhere(const BoardGrid& b, const CellMask& shape, int w, int h) {
    return board::FitsAnywhere(b, shape, w, h);
}

Game::FitResult Game::SearchQueueFit() const {
    const BoardGrid& b = *board;
    for (const auto& ref : listBlockQueue) {
        const Block* piece = ref.get();
        if (!piece) continue;
        if (!piece->array) return FitResult::Failed;
        if (FitsAnywhere(b, *piece->array, piece->w, piece->h)) return FitResult::Fits;
    }
    return FitResult::NoFit;
}

namespace {

void endOfGame(Game& game) {
    game.GameOver();
    if (game.matrixHandler) {
        game.matrixHandler->arr = IntMatrix();
        game.matrixHandler->arr2 = IntMatrix();
    }
    ScoreManager* keeper = game.scoreManager ? game.scoreManager.get() : ScoreManager::_instance.get();
    if (keeper) {
        const int current = ScoreManager::currentScore;
        if (current > keeper->HighestScore.get()) keeper->HighestScore = current;
    }
}

void runEndTest(Game& game) {
    try {
        switch (game.SearchQueueFit()) {
            case Game::FitResult::Fits: return;
            case Game::FitResult::NoFit: endOfGame(game); return;
            // A piece without a shape cannot be judged; the game goes on rather than end unfairly.
            case Game::FitResult::Failed: plat::Log::Error("EX:a queue piece has no shape"); return;
        }
    } catch (const std::exception& e) {
        plat::Log::Error(std::string("EX:") + e.what());
    }
}

}  // namespace

void Game::CheckEndGame2() { runEndTest(*this); }

plat::Routine Game::CheckEndGame() {
    // At the end of the frame, so a queue dealt in this frame and every drop of it are in place.
    co_await plat::WaitForEndOfFrame{};
    runEndTest(*this);
}
