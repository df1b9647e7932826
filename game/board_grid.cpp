// The board's four sprite layers, the queries over the board model and the redraw after a skin
// change. Cells are made once per scene; afterwards they are only shown, hidden, rescaled or
// given another sprite.
#include <cstdio>
#include <exception>
#include <string>

#include "board/block.h"
#include "board/config.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "screens/game_manager.h"

namespace {

constexpr int N = BoardGrid::kSize;

enum class Theme { Classic, Dark, Light, Blue, None };

Theme themeOf(std::string_view name) {
    if (name == "Classic") return Theme::Classic;
    if (name == "Dark") return Theme::Dark;
    if (name == "Light") return Theme::Light;
    if (name == "Blue") return Theme::Blue;
    return Theme::None;
}

Game::SpriteName named(const char* prefix, long long n) {
    Game::SpriteName s;
    std::snprintf(s.text, sizeof s.text, "%s%lld", prefix, n);
    s.ok = true;
    return s;
}

Game::SpriteName fixed(const char* name) {
    Game::SpriteName s;
    std::snprintf(s.text, sizeof s.text, "%s", name);
    s.ok = true;
    return s;
}

long long magnitude(int v) { return v < 0 ? -static_cast<long long>(v) : v; }

void setSprite(const plat::Ref<plat::SpriteRenderer>& cell, const char* name) {
    if (cell && name) cell->SetSprite(name);
}

void show(const plat::Ref<plat::SpriteRenderer>& cell, bool on) {
    if (cell) cell->gameObject()->SetActive(on);
}

}  // namespace

Game::SpriteName Game::CellSprite(std::string_view theme, int n) {
    switch (themeOf(theme)) {
        case Theme::Classic: return fixed("Classic/1");
        // Light draws the Dark set's colours everywhere but at the start of a game.
        case Theme::Dark:
        case Theme::Light: return named("Dark/", n);
        case Theme::Blue: return fixed("1_6");
        case Theme::None: break;
    }
    return {};
}

Game::SpriteName Game::StartCellSprite(std::string_view theme, int v) {
    switch (themeOf(theme)) {
        case Theme::Classic: return fixed("Classic/1");
        case Theme::Dark: return named("Dark/", magnitude(v));
        case Theme::Light: return named("Light/", magnitude(v));
        case Theme::Blue: return fixed("1_6");
        case Theme::None: break;
    }
    return {};
}

const char* Game::ShadingSprite(std::string_view theme, bool evenSquare) {
    switch (themeOf(theme)) {
        case Theme::Classic: return evenSquare ? "Classic/board_1" : "Classic/board_2";
        case Theme::Dark: return evenSquare ? "Dark/board_4" : "Dark/board_3";
        case Theme::Light: return evenSquare ? "Light/board_4" : "Light/board_3";
        case Theme::Blue: return evenSquare ? "Light/board_3" : "Light/board_4";
        case Theme::None: break;
    }
    return nullptr;
}

const char* Game::ShadowSprite(std::string_view theme) {
    switch (themeOf(theme)) {
        case Theme::Classic: return "Classic/shadow";
        case Theme::Dark: return "Dark/shadow";
        case Theme::Light:
        case Theme::Blue: return "Light/shadow";
        case Theme::None: break;
    }
    return nullptr;
}

const char* Game::SuperBlockSprite(std::string_view theme) {
    switch (themeOf(theme)) {
        case Theme::Classic: return "Classic/superblock";
        case Theme::Dark:
        case Theme::Blue: return "Dark/superblock";
        case Theme::Light: return "Light/superblock";
        case Theme::None: break;
    }
    return nullptr;
}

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
    // The theme's frame is spawned by the app shell; an old one must not stay behind.
    if (plat::Object* frame = world->Find("Borders(Clone)")) world->Destroy(frame);
    if (GameManager* shell = GameManager::Instance.get()) shell->SpawnBorders();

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

bool Game::BoardStatus() const {
    const BoardGrid& b = *board;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            if (b(x, y) != BoardGrid::kEmpty) return false;
    return true;
}

bool Game::CheckBoard(int r_start, int r_end, int c_start, int c_end) const {
    const BoardGrid& b = *board;
    for (int x = r_start; x < r_end; ++x)
        for (int y = c_start; y < c_end; ++y)
            if (b(x, y) == BoardGrid::kEmpty) return false;
    return true;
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

void Game::UpdateSpriteBoard() {
    if (plat::World* world = plat::World::current())
        if (plat::Object* frame = world->Find("Borders(Clone)")) world->Destroy(frame);
    if (GameManager* shell = GameManager::Instance.get()) shell->SpawnBorders();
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
