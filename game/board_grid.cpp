// The board's four sprite layers, the queries over the board model and the redraw after a skin
// change. Cells are made once per scene; afterwards they are only shown, hidden, rescaled or
// given another sprite.
#include <exception>
#include <string>

#include "board/board_rules.h"
#include "pieces/block.h"
#include "pieces/theme_sprites.h"
#include "pieces/config.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"

namespace {

constexpr int N = BoardGrid::kSize;

void setSprite(const plat::Ref<plat::SpriteRenderer>& cell, const char* name) {
    if (cell && name) cell->SetSprite(name);
}

void show(const plat::Ref<plat::SpriteRenderer>& cell, bool on) {
    if (cell) cell->gameObject()->SetActive(on);
}

}  // namespace

using theme_sprites::CellUse;

SpriteName Game::CellSprite(std::string_view theme, int n) { return theme_sprites::Cell(theme, n, CellUse::Placed); }

SpriteName Game::StartCellSprite(std::string_view theme, int v) {
    return theme_sprites::Cell(theme, v, CellUse::BoardFile);
}

const char* Game::ShadingSprite(std::string_view theme, bool evenSquare) {
    return theme_sprites::Shading(theme, evenSquare);
}

const char* Game::ShadowSprite(std::string_view theme) { return theme_sprites::Shadow(theme); }

const char* Game::SuperBlockSprite(std::string_view theme) { return theme_sprites::SuperBlock(theme); }

void Game::SetCellSprite(plat::SpriteRenderer& cell, int n) const {
    const SpriteName name = CellSprite(myCurentTheme, n);
    if (name.ok) cell.SetSprite(name.view());
}

int Game::BoardMatrixAt(int x, int y) const {
    // The matrix is stored row first: the value for board cell (x, y) is its entry (y, x).
    return matrixHandler ? matrixHandler->arr.get(y, x) : 0;
}

plat::Vec3 Game::CellCentre(int x, int y) const {
    return {botleftBoardPos.x + (static_cast<float>(x) + 0.5f) * Config::CELL_SIZE,
            botleftBoardPos.y + (static_cast<float>(y) + 0.5f) * Config::CELL_SIZE, 0.f};
}

namespace {

// One cell of a layer: a copy of the cell template under the board holder, centred on its board
// cell at the layer's depth.
plat::Ref<plat::SpriteRenderer> makeCell(Game& game, int x, int y, float z, const std::string& name) {
    plat::World* world = plat::World::current();
    if (!world || !game.cellMode) return {};
    plat::Object* obj = world->Instantiate(game.cellMode.get(), game.parentsBoard.get());
    obj->name = name;
    plat::Vec3 p = game.CellCentre(x, y);
    p.z = z;
    obj->transform.setPosition(p);
    const float s = Game::CellSpriteScale();
    obj->transform.localScale = {s, s, s};
    return plat::Ref<plat::SpriteRenderer>(obj->GetComponent<plat::SpriteRenderer>());
}

}  // namespace

void Game::InitSpriteBoard() {
    plat::World* world = plat::World::current();
    if (!world) return;
    if (!cellMode) {
        plat::Log::Error("InitSpriteBoard: no cell template");
        return;
    }
    // The theme's frame is spawned by the app shell; an old one must not stay behind, even one
    // hidden with the board's backdrop under a full-screen panel.
    RemoveBoardFrames(*world);
    spawnBoardFrame();

    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            if (spriteBoard[x][y]) continue;
            boardSpriteBoard[x][y] = makeCell(*this, x, y, 2.f, "nen_cot: " + std::to_string(x) + ",dong: " + std::to_string(y));
            setSprite(boardSpriteBoard[x][y], ShadingSprite(myCurentTheme, (x / 3 + y / 3) % 2 == 0));
        }
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            spriteBoard[x][y] = makeCell(*this, x, y, 1.f, "o_cot: " + std::to_string(x) + ",dong: " + std::to_string(y));
            setSprite(spriteBoard[x][y], "Classic/1");
            show(spriteBoard[x][y], BoardMatrixAt(x, y) != 0);
        }
    for (SpriteGrid* layer : {&highLightSpriteBoard, &testBlockBoard})
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y) {
                auto& cell = (*layer)[x][y];
                cell = makeCell(*this, x, y, 1.5f, "n: " + std::to_string(x));
                if (cell) cell->color = plat::Color{1, 1, 1, 0.5f};
                setSprite(cell, "Classic/1");
                // Both overlays start hidden whatever the board file holds: shown under a
                // file-loaded cell they would outlive its clear as a stray half-tint tile.
                show(cell, false);
            }
}

void Game::ResetBoard() {
    BoardGrid& b = *board;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            b(x, y) = BoardGrid::kEmpty;
            const int v = BoardMatrixAt(x, y);
            if (v != 0) b(x, y) = v;
            // An empty cell takes the sprite of colour 1 and stays hidden.
            const SpriteName name = StartCellSprite(myCurentTheme, v != 0 ? v : BoardGrid::kEmpty);
            if (name.ok && spriteBoard[x][y]) spriteBoard[x][y]->SetSprite(name.view());
        }
}

void Game::ResetHightLightBoard() {
    const char* name = ShadowSprite(myCurentTheme);
    for (auto& column : highLightSpriteBoard)
        for (auto& cell : column) setSprite(cell, name);
}

void Game::ClearHolBoard() {
    for (auto& column : highLightSpriteBoard)
        for (auto& cell : column) show(cell, false);
}

void Game::MyClearHightLightBoard() {
    for (auto& column : testBlockBoard)
        for (auto& cell : column) show(cell, false);
}

bool Game::BoardStatus() const { return board::IsEmpty(*board); }

bool Game::CheckBoard(int r_start, int r_end, int c_start, int c_end) const {
    return board::IsFull(*board, r_start, r_end, c_start, c_end);
}

void Game::BoardClear(int r_start, int r_end, int c_start, int c_end) {
    BoardGrid& b = *board;
    for (int x = r_start; x < r_end; ++x)
        for (int y = c_start; y < c_end; ++y) {
            listAct.push_back(spriteBoard[x][y]);
            b(x, y) = BoardGrid::kEmpty;
        }
}

void Game::UpdateGamePlay() {
    // A skin chosen before any game started in this scene has nothing to redraw.
    if (!boardSpriteBoard[0][0]) return;
    UpdateBasicSpriteBoard();
    UpdateSpriteBoard();
    UpdateBlockQueue();
    ResetTheSuperBlockTheme();
    ResetSuperBlockBoard();
    ResetHightLightBoard();
}

void Game::UpdateBasicSpriteBoard() {
    UpdateSize();
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) setSprite(boardSpriteBoard[x][y], ShadingSprite(myCurentTheme, (x / 3 + y / 3) % 2 == 0));
}

void Game::RemoveBoardFrames(plat::World& world) {
    while (plat::Object* frame = world.FindIncludingInactive("Borders(Clone)")) world.Destroy(frame);
}

void Game::UpdateSpriteBoard() {
    if (plat::World* world = plat::World::current())
        RemoveBoardFrames(*world);
    spawnBoardFrame();
    const BoardGrid& b = *board;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            try {
                // Dark and Light name the sprite by the raw value; an empty cell asks for "Dark/-1"
                // and stays hidden.
                const SpriteName name = CellSprite(myCurentTheme, b(x, y));
                if (name.ok && spriteBoard[x][y]) spriteBoard[x][y]->SetSprite(name.view());
            } catch (const std::exception& e) {
                plat::Log::Error(std::string("Err: ") + e.what());
            }
        }
}

void Game::UpdateBlockQueue() {
    for (const auto& piece : listBlockQueue) {
        if (!piece || !piece->spriteModel) continue;
        const SpriteName name = CellSprite(myCurentTheme, piece->color);
        if (!name.ok) continue;
        for (plat::Object* child : piece->gameObject()->children())
            if (auto* sprite = child->GetComponent<plat::SpriteRenderer>()) sprite->SetSprite(name.view());
    }
}

void Game::AdoptRestoredBoard(const std::shared_ptr<BoardGrid>& grid) {
    const BoardGrid& b = *grid;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            // Only colours show; an empty or otherwise marked cell keeps its state.
            if (b(x, y) <= 0) continue;
            plat::SpriteRenderer* cell = spriteBoard[x][y].get();
            if (!cell) continue;
            const SpriteName sprite = theme_sprites::Cell(myCurentTheme, b(x, y), theme_sprites::CellUse::Restored);
            if (sprite.ok) cell->SetSprite(sprite.view());
            cell->gameObject()->SetActive(true);
        }
    board = grid;
}
