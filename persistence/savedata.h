#pragma once
// The saved game: a JSON snapshot of the board in "/board1111.txt" in the data folder. Stored
// when the player leaves a game for the home screen, when the app loses focus and when the saved
// game is reset, after every move that has settled and on every way out of the application;
// restored over the new board when Play starts a game.
//
// dataArray is the grid a store writes. It starts as a zero grid of this component's own; every
// placement and clear hands it the game's live board (savedata::Instance()->dataArray =
// game.board), and a restore makes the restored grid both the game's board and dataArray.
#include <memory>
#include <string>

#include <vector>

#include "board/board_grid.h"
#include "persistence/data.h"
#include "pieces/block_type.h"
#include "platform/engine/component.h"
#include "platform/engine/hook.h"
#include "platform/engine/ref.h"

namespace plat {
template <class T>
class TypeBuilder;
}

class savedata : public plat::Component {
public:
    static void Describe(plat::TypeBuilder<savedata>& t);

    static inline plat::Ref<savedata> _instance;
    // The snapshot component, or null with the error "SaveData Is Null" in the log.
    static savedata* Instance();

    savedata();

    // The game in progress, as the composition root connects it; the snapshot sits below the
    // game and sees it only through these.
    // The game's live board once its cells are built; null while there is no game to save.
    plat::Hook<std::shared_ptr<BoardGrid>()> liveBoard{"savedata.liveBoard"};
    // Appends the shape kinds of the pieces waiting in the queue.
    plat::Hook<void(std::vector<BlockType>& kinds)> queueKinds{"savedata.queueKinds"};
    // Makes a restored grid the game's board and shows its cells.
    plat::Hook<void(const std::shared_ptr<BoardGrid>& grid)> adoptBoard{"savedata.adoptBoard"};
    // Books at once whatever the game still owes the score for cells already gone from the
    // board (a clear that has not finished shrinking), so the snapshot and the score agree.
    plat::Hook<void()> settleGame{"savedata.settleGame"};

    data aa;
    std::shared_ptr<BoardGrid> dataArray;
    std::shared_ptr<BoardGrid> aaa;
    int index = 0;

    // Writes the snapshot of the game in progress. Until a board has been handed over it takes
    // the game's live board if a game has started in this scene, and otherwise writes nothing:
    // the home screen has no game of its own to save, and the file holds the one the player left.
    void storelist();
    // Restores the snapshot over the game's board and shows its cells. False, with the board
    // untouched, when there is no game board yet or the file is missing, malformed or short.
    bool loaddata();
    // Zeroes every cell of the grid the snapshot describes and writes it: the saved game is
    // cleared even before any board was handed over.
    void ResetListDataByZero();

    // The grid a store writes is the game's board rather than the component's own.
    bool boardHandedOver() const { return dataArray != ownGrid_; }
    static std::string filePath();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

private:
    // The grid that describes the game in progress, or null when there is none.
    BoardGrid* gameGrid();
    void write(const BoardGrid& grid);

    std::shared_ptr<BoardGrid> ownGrid_;
};
