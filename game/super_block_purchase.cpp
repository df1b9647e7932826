// The super block bought with the daily reward video. The grant counts from the stored number,
// whatever the label last showed, so a label left stale by another screen cannot lose or double
// a block.
#include <exception>
#include <string>

#include "game/game.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"

void Game::SuperBlockPurchase() {
    try {
        numOfSuperBlock = GetSuperBlock() + 1;
        SetSuperBlock(numOfSuperBlock);
        if (superBlockNumber) superBlockNumber->setText(std::to_string(numOfSuperBlock));
    } catch (const std::exception& e) {
        plat::Log::Error(std::string("Err: ") + e.what());
    } catch (...) {
        plat::Log::Error("Err: unknown failure");
    }
}
