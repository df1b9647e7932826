// The queue of three pieces below the board, the super-block slot above it, and the rotate
// indicators that mark the queue slots.
#include "pieces/block.h"
#include "pieces/motion.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"

namespace {

constexpr int kQueueSlots = 3;
constexpr int kSingleCell = static_cast<int>(BlockType::I1);
constexpr float kSlideDistance = 4.8f;
constexpr float kSlideSeconds = 0.5f;

// The super-block slot's background cell, in world units (a fixed place in the screen layout).
constexpr plat::Vec3 kSuperBlockSlotPos{3.201f, 6.002f, 0.f};
constexpr float kSuperBlockSlotScale = 0.68f;

}  // namespace

void Game::DestroyBlockQueue() {
    if (parentsBlockQueue) {
        plat::World* world = plat::World::current();
        // Every child goes, listed or not: a piece that a drop already took out of the list
        // may still be there until its own destruction at the end of the frame.
        for (plat::Object* child : parentsBlockQueue->children())
            if (world) world->Destroy(child);
    }
    listBlockQueue.clear();
}

namespace {

// Fills the three slots; kind 0 means a random kind for each slot.
void dealQueue(Game& game, int kind) {
    plat::World* world = plat::World::current();
    if (!world || !game.blockModel) {
        plat::Log::Error("createNewBlockQueue: no piece template");
        return;
    }
    for (int slot = 0; slot < kQueueSlots; ++slot) {
        plat::Object* obj = world->Instantiate(game.blockModel.get(), game.parentsBlockQueue.get());
        Block* piece = obj->GetComponent<Block>();
        if (!piece) {
            plat::Log::Error("createNewBlockQueue: the piece template has no Block");
            world->Destroy(obj);
            continue;
        }
        // Uniform over the fourteen kinds, each slot on its own: repeats are allowed and the
        // board is not consulted; the end test reports a set that fits nowhere.
        const int type = kind != 0 ? kind : plat::Random::Range(1, 15);
        piece->mainGameScript = plat::Ref<Game>(&game);
        piece->setType(type, slot);
        game.listBlockQueue.push_back(plat::Ref<Block>(piece));
    }
}

}  // namespace

void Game::createNewBlockQueue() {
    isRotatrion = false;
    DestroyBlockQueue();
    if (matrixHandler) matrixHandler->notZero = false;
    dealQueue(*this, 0);
    setRotateButtonClickable(true);
}

void Game::CreateReviveBlock() {
    isRotatrion = false;
    DestroyBlockQueue();
    dealQueue(*this, kSingleCell);
    setRotateButtonClickable(true);
}

void Game::ReCreateNewListBlockQueue() {
    if (listBlockQueue.empty()) {
        createNewBlockQueue();
        StartCoroutine(MoveBlockQueueToScreen());
    }
    StartCoroutine(CheckEndGame());
}

plat::Routine Game::MoveBlockQueueToScreen() {
    // The slide ends at the holder's resting place, not wherever the holder happens to be: a
    // slide started while another is still under way would otherwise settle off to the right.
    const plat::Vec3 destination = queueRestPos;
    const plat::Vec3 source = destination + plat::Vec3{kSlideDistance, 0.f, 0.f};
    float p = 0.f;
    while (p <= 1.f) {
        if (!parentsBlockQueue) co_return;
        p += plat::Time::deltaTime / Motion::seconds(kSlideSeconds);
        parentsBlockQueue->transform.setPosition(plat::Vec3::Lerp(source, destination, p < 1.f ? p : 1.f));
        co_await plat::NextFrame{};
    }
}

void Game::CreateSuperBlockBoard() {
    plat::World* world = plat::World::current();
    if (!world || !cellMode) return;
    plat::Object* cell = world->Instantiate(cellMode.get(), superBlockParent.get());
    cell->transform.setPosition(kSuperBlockSlotPos);
    cell->transform.localScale = {kSuperBlockSlotScale, kSuperBlockSlotScale, kSuperBlockSlotScale};
    if (auto* sprite = cell->GetComponent<plat::SpriteRenderer>())
        if (const char* name = SuperBlockSprite(myCurentTheme)) sprite->SetSprite(name);
}

void Game::CreateNewSuperBlock() {
    plat::World* world = plat::World::current();
    if (!world || !blockModel_1) {
        plat::Log::Error("CreateNewSuperBlock: no super-block template");
        return;
    }
    plat::Object* obj = world->Instantiate(blockModel_1.get(), superBlockParent.get());
    Block* piece = obj->GetComponent<Block>();
    if (!piece) {
        plat::Log::Error("CreateNewSuperBlock: the super-block template has no Block");
        world->Destroy(obj);
        return;
    }
    piece->mainGameScript = plat::Ref<Game>(this);
    piece->setTypeSuberBlock();
    superBlock.push_back(plat::Ref<Block>(piece));
}

void Game::ReCreateNewSuperBlock() {
    if (superBlock.empty())
        CreateNewSuperBlock();
    else
        StartCoroutine(CheckEndGame());
}

void Game::ResetTheSuperBlockTheme() {
    if (superBlock.empty() || !superBlock.front()) return;
    plat::Object* obj = superBlock.front()->gameObject();
    if (obj->childCount() == 0) return;
    if (auto* sprite = obj->GetChild(0)->GetComponent<plat::SpriteRenderer>())
        if (const char* name = SuperBlockSprite(myCurentTheme)) sprite->SetSprite(name);
}

void Game::ResetSuperBlockBoard() {
    // The slot's background cell comes second under the holder, after the scene's own child.
    if (!superBlockParent || superBlockParent->childCount() < 2) return;
    if (auto* sprite = superBlockParent->GetChild(1)->GetComponent<plat::SpriteRenderer>())
        if (const char* name = SuperBlockSprite(myCurentTheme)) sprite->SetSprite(name);
}

void Game::DisableRotateImage(int index) {
    // The super block names a slot it never had (its template's index); such an index is ignored.
    if (index < 0 || index >= static_cast<int>(rotateImage.size())) return;
    if (rotateImage[static_cast<std::size_t>(index)]) rotateImage[static_cast<std::size_t>(index)]->SetActive(false);
}

void Game::DisableAllRotateSprite() {
    for (const auto& img : rotateImage)
        if (img) img->SetActive(false);
}
