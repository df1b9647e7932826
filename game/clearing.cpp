// Clearing full rows, columns and 3 x 3 squares after a queue piece, and the row and column of a
// dropped super block: the cells shrink away over half a second, then score one point each.
//
// Input stays open while a clear animates, so several clears can run at once. Each keeps its own
// cells in its routine and marks them as its own in Game::clearOwner; a piece placed on a cell
// that is still shrinking takes it back (FinishTagPos), and the clear leaves that cell alone.
// No step allocates: the lists live in the routine and have room for the whole board.
#include <array>
#include <cstdint>
#include <string>

#include "pieces/block.h"
#include "pieces/motion.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace {

constexpr int N = BoardGrid::kSize;
constexpr double kClearSeconds = 0.5;
// What a cell shows once it has been cleared.
constexpr const char* kClearedSprite = "square";

// The cells of one clear in the order they were gathered, each with the scale it rests at.
struct ClearCells {
    std::array<std::uint8_t, N * N> x{};
    std::array<std::uint8_t, N * N> y{};
    std::array<plat::Vec3, N * N> rest{};
    int n = 0;
    std::array<std::array<bool, N>, N> listed{};

    // False when the cell is listed already.
    bool add(int cx, int cy, const plat::SpriteRenderer* cell) {
        if (listed[cx][cy]) return false;
        listed[cx][cy] = true;
        const auto i = static_cast<std::size_t>(n++);
        x[i] = static_cast<std::uint8_t>(cx);
        y[i] = static_cast<std::uint8_t>(cy);
        rest[i] = cell ? cell->transform().localScale : plat::Vec3::one();
        return true;
    }
};

unsigned nextClearId(Game& game) {
    if (++game.lastClearId == 0) ++game.lastClearId;  // 0 means "no clear"
    return game.lastClearId;
}

plat::Object* effectOf(plat::SpriteRenderer* cell) {
    plat::Object* obj = cell->gameObject();
    return obj->childCount() > 1 ? obj->GetChild(1) : nullptr;
}

// One step of the shrink for every cell the clear still owns; p runs from 0 past 1. False once
// the previous step has passed 1, so that a clear's loop reads
// `while (shrinkStep(...)) co_await plat::NextFrame{};` and both clears shrink alike.
bool shrinkStep(Game& game, const ClearCells& cells, unsigned id, double& p, bool showEffect) {
    if (p > 1.0) return false;
    p += static_cast<double>(plat::Time::deltaTime) / Motion::seconds(static_cast<float>(kClearSeconds));
    // The last step may overshoot 1: a cell never turns inside out.
    const float k = p < 1.0 ? static_cast<float>(1.0 - p) : 0.f;
    for (int i = 0; i < cells.n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const int x = cells.x[u];
        const int y = cells.y[u];
        if (game.clearOwner[x][y] != id) continue;
        plat::SpriteRenderer* cell = game.spriteBoard[x][y].get();
        if (!cell) continue;
        if (showEffect)
            if (plat::Object* fx = effectOf(cell)) fx->SetActive(true);
        const plat::Vec3 r = cells.rest[u];
        cell->transform().localScale = {r.x * k, r.y * k, r.z};
    }
    return true;
}

// The end of a clear: every cell it still owns rests again at its scale, cleared and hidden.
void finish(Game& game, const ClearCells& cells, unsigned id) {
    for (int i = 0; i < cells.n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const int x = cells.x[u];
        const int y = cells.y[u];
        if (game.clearOwner[x][y] != id) continue;
        game.clearOwner[x][y] = 0;
        plat::SpriteRenderer* cell = game.spriteBoard[x][y].get();
        if (!cell) continue;
        cell->transform().localScale = cells.rest[u];
        cell->SetSprite(kClearedSprite);
        cell->gameObject()->SetActive(false);
        if (plat::Object* fx = effectOf(cell)) fx->SetActive(false);
    }
}

void showCount(Game& game) {
    if (plat::Text* label = game.superBlockNumber.get()) label->setText(std::to_string(game.numOfSuperBlock));
}

}  // namespace

plat::Routine Game::DestroyRowCol(LineList listRow, LineList listCol) {
    HandBoardToSnapshot();
    listAct.clear();
    const unsigned id = nextClearId(*this);
    ClearCells cells;
    BoardGrid& b = *board;
    auto gather = [&](int x, int y, bool alsoToListAct) {
        plat::SpriteRenderer* cell = spriteBoard[x][y].get();
        if (!cells.add(x, y, cell)) return;
        if (alsoToListAct) listAct.push_back(spriteBoard[x][y]);
        b(x, y) = BoardGrid::kEmpty;
        clearOwner[x][y] = id;
    };

    // Squares on the board as the piece left it; the rows and columns were found on the same
    // board, so everything full is cleared together and a shared cell counts once.
    board::ClearPlan plan;
    plan.rows = listRow;
    plan.cols = listCol;
    for (int y0 = 0; y0 < N; y0 += 3)
        for (int x0 = 0; x0 < N; x0 += 3)
            if (CheckBoard(x0, x0 + 3, y0, y0 + 3)) {
                plan.squares |= 1u << (x0 / 3 + y0 / 3 * 3);
                BoardClear(x0, x0 + 3, y0, y0 + 3);
                for (int x = x0; x < x0 + 3; ++x)
                    for (int y = y0; y < y0 + 3; ++y) gather(x, y, false);
            }
    for (int y : listRow)
        for (int x = 0; x < N; ++x) gather(x, y, true);
    for (int x : listCol)
        for (int y = 0; y < N; ++y) gather(x, y, true);

    // Decided now: the board may fill again while the cells shrink, but this clear emptied it.
    const bool emptiedBoard = BoardStatus();
    pendingClears.push_back({id, cells.n > 0 ? board::ClearPoints(plan) : 0, false, emptiedBoard});

    if (cells.n > 0) {
        PlaySoundEffect("SetLineBlock");
        double p = 0;
        while (shrinkStep(*this, cells, id, p, true)) co_await plat::NextFrame{};
    }
    PendingClear owed;
    const bool stillOwed = TakePendingClear(id, owed);
    if (stillOwed && owed.points > 0) AddScore(owed.points);
    if (cells.n > 0) finish(*this, cells, id);

    ReCreateNewListBlockQueue();
    if (stillOwed && owed.grantsBonus) GrantEmptyBoardBonus();
    saveGame();
}

plat::Routine Game::DestroyRowCol_SuperBlock(LineList listRow, LineList listCol) {
    // The drop has emptied its row and column in the board already.
    if (MatrixHandler* m = matrixHandler.get()) {
        superClearRows.v.assign(listRow.begin(), listRow.end());
        superClearCols.v.assign(listCol.begin(), listCol.end());
        m->UpdateValuesInMatrix(superClearRows.v, superClearCols.v);
    }
    HandBoardToSnapshot();
    const unsigned id = nextClearId(*this);
    const bool droppedOnEmptyBoard = isEmpty;
    ClearCells cells;
    int shown = 0;
    auto gather = [&](int x, int y) {
        // A cell another clear is shrinking is already on its way out, and scored there.
        if (clearOwner[x][y] != 0) return;
        plat::SpriteRenderer* cell = spriteBoard[x][y].get();
        if (!cells.add(x, y, cell)) return;
        clearOwner[x][y] = id;
        if (cell && cell->gameObject()->activeSelf()) ++shown;
    };
    for (int y : listRow)
        for (int x = 0; x < N; ++x) gather(x, y);
    for (int x : listCol)
        for (int y = 0; y < N; ++y) gather(x, y);

    const bool emptiedBoard = BoardStatus();
    // The occupied cells of the row and column, the super block's own cell included.
    pendingClears.push_back({id, cells.n > 0 ? shown : 0, true, !droppedOnEmptyBoard && emptiedBoard});

    if (cells.n > 0) {
        PlaySoundEffect("SetLineBlock");
        double p = 0;
        while (shrinkStep(*this, cells, id, p, false)) co_await plat::NextFrame{};
    }
    PendingClear owed;
    const bool stillOwed = TakePendingClear(id, owed);
    if (stillOwed && owed.points > 0) AddScore(owed.points);
    if (cells.n > 0) finish(*this, cells, id);

    superBlock.clear();
    if (stillOwed) {
        numOfSuperBlock = numOfSuperBlock - 1;
        showCount(*this);
        SetSuperBlock(numOfSuperBlock);
    }
    ReCreateNewSuperBlock();
    if (stillOwed && owed.grantsBonus) GrantEmptyBoardBonus();
    saveGame();
}

bool Game::TakePendingClear(unsigned id, PendingClear& out) {
    for (auto it = pendingClears.begin(); it != pendingClears.end(); ++it)
        if (it->id == id) {
            out = *it;
            pendingClears.erase(it);
            return true;
        }
    return false;
}

void Game::BookClear(const PendingClear& c) {
    if (c.points > 0) AddScore(c.points);
    if (c.usedSuperBlock) {
        numOfSuperBlock = numOfSuperBlock - 1;
        showCount(*this);
        SetSuperBlock(numOfSuperBlock);
    }
    if (c.grantsBonus) GrantEmptyBoardBonus();
}

void Game::SettleClears() {
    // Oldest first, as the clears would have finished. Booking touches no pending entry.
    for (const PendingClear& c : pendingClears) BookClear(c);
    pendingClears.clear();
}

void Game::GrantEmptyBoardBonus() {
    numOfSuperBlock = GetSuperBlock() + 1;
    SetSuperBlock(numOfSuperBlock);
    showCount(*this);
    if (superBlockNumber) punchScaleStar(plat::Ref<plat::Object>(superBlockNumber->gameObject()));
}

void Game::punchScaleStar(plat::Ref<plat::Object> star) {
    plat::Object* obj = star.get();
    if (!obj || !obj->world()) return;
    obj->world()->tweens().DOPunchScale(obj, {0.02f, 0.02f, 0.02f}, 0.5f, 10, 1.f);
}
