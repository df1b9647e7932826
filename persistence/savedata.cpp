/*
 * Stores the running game's board as JSON and restores it over a new board. A store asks gameGrid
 * which grid describes the game, lets settleGame book outstanding score, and then write flattens
 * the grid into aa and saves it. A load goes the other way, but checks the file's cells before it
 * changes the board. Both meet in dataArray: while it still equals ownGrid_, no game board has
 * been handed over and gameGrid turns to the liveBoard hook.
 */
#include "persistence/savedata.h"

#include "pieces/test_keys.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/input/input.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_folders.h"

namespace {

constexpr int kCells = BoardGrid::kSize * BoardGrid::kSize;

}  // namespace

void savedata::Describe(plat::TypeBuilder<savedata>& t) {
    t.op("storelist", &savedata::storelist).op("ResetListDataByZero", &savedata::ResetListDataByZero);
}

savedata* savedata::Instance() {
    if (savedata* s = _instance.get()) return s;
    plat::Log::Error("SaveData Is Null");
    return nullptr;
}

// ownGrid_ copies the pointer from dataArray, which is declared earlier and so already built. The
// two stay equal until a game board replaces dataArray, and boardHandedOver tests just that.
savedata::savedata()
    : dataArray(std::make_shared<BoardGrid>()), aaa(std::make_shared<BoardGrid>()), ownGrid_(dataArray) {
    aa.listdata.reserve(kCells);
    aa.blockTypeData.reserve(3);
}

std::string savedata::filePath() { return plat::dataFolder() + "/board1111.txt"; }

void savedata::Awake() { _instance = plat::Ref<savedata>(this); }

void savedata::OnDestroy() {
    // Clears the reference only if it still points here, so a component that woke later keeps its
    // registration.
    if (_instance.getUnchecked() == this) _instance.reset();
}

void savedata::Update() {
    // Keyboard shortcuts for testers.
    if (!TestKeys::enabled) return;
    if (plat::Input::GetKeyDown(plat::Key::Space)) {
        storelist();
        plat::Log::Error("Data save");
    }
    if (plat::Input::GetKeyDown(plat::Key::A)) {
        loaddata();
        plat::Log::Error("Data Load");
    }
}

void savedata::OnApplicationFocus(bool focus) {
    if (focus) return;
    storelist();
    plat::Log::Info("focus Data save");
}

void savedata::OnApplicationQuit() {
    storelist();
    plat::Log::Info("quit Data save");
}

BoardGrid* savedata::gameGrid() {
    if (boardHandedOver()) return dataArray.get();
    // A game that started from the board file (the last run ended on the revive offer) has had
    // nothing handed over yet, but its board is still the game in progress.
    if (std::shared_ptr<BoardGrid> live = liveBoard()) {
        // From here on boardHandedOver is true, so later stores use this grid without asking the
        // hook again.
        dataArray = std::move(live);
        return dataArray.get();
    }
    return nullptr;
}

void savedata::storelist() {
    BoardGrid* grid = gameGrid();
    if (grid) settleGame();
    if (!grid) {
        plat::Log::Info("Data save: no game in progress, the saved game is kept");
        return;
    }
    write(*grid);
}

void savedata::ResetListDataByZero() {
    BoardGrid* grid = gameGrid();
    if (grid) settleGame();
    if (!grid) grid = dataArray.get();
    grid->fill(0);
    write(*grid);
}

void savedata::write(const BoardGrid& grid) {
    // Both lists are appended to below, so values left from the last store or load would end up in
    // front of the new ones.
    aa.listdata.clear();
    aa.blockTypeData.clear();
    // Cell (x, y) lands at x * kSize + y, so (2, 5) is at index 23. loaddata has to walk the cells
    // in the same order.
    for (int x = 0; x < BoardGrid::kSize; ++x)
        for (int y = 0; y < BoardGrid::kSize; ++y) aa.listdata.push_back(grid(x, y));
    queueKinds(aa.blockTypeData);
    plat::writeFileAtomic(filePath(), aa.toJson());
}

bool savedata::loaddata() {
    if (!liveBoard()) {
        plat::Log::Info("Data Load: no game board yet, nothing restored");
        return false;
    }
    const std::string path = filePath();
    std::string text;
    if (!plat::readFile(path, text, data::kMaxFileBytes)) {
        plat::Log::Info("board1111.txt: no saved game could be read, the board is left as it is");
        return false;
    }
    data r;
    std::string why;
    if (!data::fromJson(text, r, why)) {
        plat::Log::Warning("board1111.txt: " + why + ", the board is left as it is");
        return false;
    }
    // Surplus values pass this test but never reach the grid; only the first 81 are used.
    if (r.listdata.size() < static_cast<std::size_t>(kCells)) {
        plat::Log::Warning("board1111.txt: " + std::to_string(r.listdata.size()) +
                           " board values instead of 81, the board is left as it is");
        return false;
    }

    for (int i = 0; i < kCells; ++i) {
        const int v = r.listdata[static_cast<std::size_t>(i)];
        if (!data::isStoredCell(v)) {
            plat::Log::Warning("board1111.txt: board value " + std::to_string(v) +
                               " is no cell the game writes, the board is left as it is");
            return false;
        }
    }

    aa.listdata = std::move(r.listdata);
    index = 0;
    aaa = std::make_shared<BoardGrid>();
    for (int x = 0; x < BoardGrid::kSize; ++x) {
        for (int y = 0; y < BoardGrid::kSize; ++y, ++index) {
            // Zero in the file becomes kEmpty in the grid; other values are taken over unchanged.
            const int v = aa.listdata[static_cast<std::size_t>(index)];
            (*aaa)(x, y) = v == 0 ? BoardGrid::kEmpty : v;
        }
    }
    adoptBoard(aaa);
    dataArray = aaa;
    return true;
}
