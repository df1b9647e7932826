#pragma once
// A played board for the drag, drop and clear tests: the real Game with its board layers, queue
// and super block (InitialStart), a main camera, a score keeper and a super-block label. Touches
// go through the engine's input state and reach the Game in the events phase of the next frame,
// as the play area's touch item delivers them. Sounds are recorded by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pieces/block.h"
#include "pieces/block_data.h"
#include "game/game.h"
#include "persistence/matrix_handler.h"
#include "persistence/score_manager.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace placementtest {

// A piece that notes each hand-over to the game at the end of its drop, then hands over. The
// notes outlive the piece, which the game destroys at the end of that frame.
struct CountingPiece : Block {
    // Pieces are told apart by a serial number: a new piece may take a destroyed one's address.
    static inline int nextSerial = 0;
    const int serial = ++nextSerial;
    struct Finish {
        int serial;
        std::int64_t frame;
        plat::Vec3 position;
    };
    static inline std::vector<Finish> finishes;
    static int serialOf(const Block* b) {
        const auto* c = dynamic_cast<const CountingPiece*>(b);
        return c ? c->serial : -1;
    }
    static int finishesOf(int serialNumber) {
        int n = 0;
        for (const Finish& f : finishes) n += f.serial == serialNumber ? 1 : 0;
        return n;
    }

    static void Describe(plat::TypeBuilder<CountingPiece>& t) {
        t.field("spriteModel", &Block::spriteModel)
            .field("type", &Block::type)
            .field("queueBlockIndex", &Block::queueBlockIndex)
            .field("blockState", &Block::blockState);
    }

  protected:
    void OnTagPosFinished(const std::string& selectedBlock) override {
        finishes.push_back({serial, plat::Time::frameCount, transform().position()});
        Block::OnTagPosFinished(selectedBlock);
    }
};

// The board file's keeper without its files: the start-up read is skipped.
struct QuietFiles : MatrixHandler {
  protected:
    void Start() override {}
};

inline const char* kScene = R"({"objects": [
  {"name": "Catalogue", "components": [{"type": "BlockData"}]},
  {"name": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Score", "components": [{"type": "ScoreManager"}]},
  {"name": "SuperCount", "components": [{"type": "Text"}]},
  {"name": "GameController", "components": [{"type": "Game",
     "botleftBoardPos": [-4.5, -3.4, 0], "toprightBoardPos": [4.5, 5.6, 0],
     "blockModel": "$Block", "blockModel_1": "$SuperBlock", "cellMode": "$Cell",
     "parentsBlockQueue": "/BlockQueue", "superBlockParent": "/SuperBlockParent", "parentsBoard": "/Board",
     "superBlockNumber": "/SuperCount", "rotateImage": ["/Rot/S0", "/Rot/S1", "/Rot/S2"]}]},
  {"name": "Board"},
  {"name": "BlockQueue"},
  {"name": "SuperBlockParent", "children": [{"name": "Halo"}]},
  {"name": "Rot", "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}]},
  {"name": "Templates", "active": false, "children": [
    {"name": "Cell", "components": [{"type": "SpriteRenderer", "sprite": "Classic/board_1"}],
     "children": [{"name": "Placed", "active": false}, {"name": "Clear", "active": false}]},
    {"name": "Block", "components": [{"type": "CountingPiece", "spriteModel": "$Cell"}]},
    {"name": "SuperBlock", "components": [{"type": "CountingPiece", "spriteModel": "$Cell",
       "queueBlockIndex": -1, "blockState": 3}]}
  ]}
]})";

struct PlayFixture : testsupport::TestWorld {
    Game* game = nullptr;
    ScoreManager* score = nullptr;
    QuietFiles* files = nullptr;
    plat::Text* superCount = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::function<void()>> pendingEvents;
    // Touches come from a touch screen unless a test says otherwise (then they are mouse events).
    bool touchScreen = true;
    plat::Vec2 lastPointer{};

    virtual void SetUpPrefs() {}

    void SetUp() override {
        TestWorld::SetUp();
        plat::Input::reset();
        CountingPiece::finishes.clear();
        plat::ComponentRegistry::instance().add<CountingPiece>("CountingPiece");
        SetUpPrefs();
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "placement test"));
        world.buildScene(0);
        world.onEvents = [this] {
            plat::Input::beginFrame();
            auto events = std::move(pendingEvents);
            pendingEvents.clear();
            for (auto& e : events) e();
        };
        game = world.Find("GameController")->GetComponent<Game>();
        score = world.Find("Score")->GetComponent<ScoreManager>();
        superCount = world.Find("SuperCount")->GetComponent<plat::Text>();
        ASSERT_TRUE(game && score && superCount);
        game->scoreManager = plat::Ref<ScoreManager>(score);
        files = world.CreateObject("Files")->AddComponent<QuietFiles>();
        game->matrixHandler = plat::Ref<MatrixHandler>(files);
        game->playSoundEffect = [this](std::string_view e) { sounds.emplace_back(e); };
        frame();  // every component starts
        game->InitialStart();
        // What the super block writes into the board for an instant: its template's kind, which
        // nothing else sets (the scene cannot name a field "type" beside the component's type).
        if (Block* s = superPiece()) s->type = -1;
        frame();
        sounds.clear();
    }
    void TearDown() override {
        plat::Input::reset();
        TestWorld::TearDown();
    }

    static int currentScore() { return ScoreManager::currentScore.get(); }
    BoardGrid& board() { return *game->board; }
    plat::SpriteRenderer* cell(int x, int y) { return game->spriteBoard[x][y].get(); }
    bool shown(int x, int y) { return cell(x, y)->gameObject()->activeSelf(); }
    bool previewShown(int x, int y) { return game->highLightSpriteBoard[x][y]->gameObject()->activeSelf(); }
    bool effectShown(int x, int y) { return cell(x, y)->gameObject()->GetChild(1)->activeSelf(); }
    int previewCount() {
        int n = 0;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) n += previewShown(x, y) ? 1 : 0;
        return n;
    }

    // A cell placed earlier in the game: in the model and on screen.
    void occupy(int x, int y, int colour = 3) {
        board()(x, y) = colour;
        cell(x, y)->gameObject()->SetActive(true);
    }
    void occupyRow(int y, int skipX = -1) {
        for (int x = 0; x < 9; ++x)
            if (x != skipX) occupy(x, y);
    }
    void occupyColumn(int x, int skipY = -1) {
        for (int y = 0; y < 9; ++y)
            if (y != skipY) occupy(x, y);
    }

    Block* piece(int listIndex) { return game->listBlockQueue[static_cast<std::size_t>(listIndex)].get(); }
    // Frames until piece b has handed itself to the game (at most n); false if it never did.
    bool untilFinished(const Block* b, int n = 10) {
        const int serial = CountingPiece::serialOf(b);
        for (int i = 0; i < n && CountingPiece::finishesOf(serial) == 0; ++i) frame();
        return CountingPiece::finishesOf(serial) > 0;
    }
    Block* superPiece() { return game->superBlock.empty() ? nullptr : game->superBlock.front().get(); }

    // Rebuilds the piece of a queue slot as the given kind in the given orientation.
    Block* shape(int slot, BlockType kind, int rot) {
        Block* b = piece(slot);
        const CellMask* want = BlockData::Instance()->GetBlockArray(kind, rot);
        for (int tries = 0; tries < 200 && b->array != want; ++tries) b->setType(static_cast<int>(kind), slot);
        EXPECT_EQ(b->array, want) << "could not build the wanted orientation";
        return b;
    }
    // Keeps only the first n queue pieces.
    void keepPieces(int n) {
        while (static_cast<int>(game->listBlockQueue.size()) > n) {
            world.Destroy(game->listBlockQueue.back()->gameObject());
            game->listBlockQueue.pop_back();
        }
    }

    // ---- touches, delivered in the next frame's events phase ----
    plat::Vec2 toScreen(plat::Vec3 w) { return plat::Camera::main->WorldToScreenPoint(w); }
    void pointer(plat::InputEvent::Kind kind, plat::Vec2 px) {
        plat::InputEvent e;
        e.kind = kind;
        e.x = px.x;
        e.y = px.y;
        plat::Input::apply(e, touchScreen);
        lastPointer = px;
    }
    void press(plat::Vec3 w) {
        const plat::Vec2 px = toScreen(w);
        pendingEvents.push_back([this, px] {
            pointer(plat::InputEvent::Kind::PointerDown, px);
            game->OnTouchDown();
        });
    }
    void move(plat::Vec3 w) {
        const plat::Vec2 px = toScreen(w);
        pendingEvents.push_back([this, px] { pointer(plat::InputEvent::Kind::PointerMove, px); });
    }
    void release() {
        pendingEvents.push_back([this] {
            pointer(plat::InputEvent::Kind::PointerUp, lastPointer);
            game->OnTouchUp();
        });
    }

    // The finger position that holds piece b with its lower-left corner just inside cell (cx, cy)
    // (a tenth of a cell in from the corner, clear of every rounding edge).
    static plat::Vec3 fingerFor(const Block& b, int cx, int cy) {
        const plat::Vec3 corner{-4.5f + static_cast<float>(cx) + 0.1f, -3.4f + static_cast<float>(cy) + 0.1f, 0.f};
        const float homeY = b.originCenterBlockPos.y;
        return {corner.x + static_cast<float>(b.w) / 2.0f, homeY + (corner.y - homeY) / 1.3f, 0.f};
    }

    // Press on the piece, drag it over cell (cx, cy), release; returns after the release frame.
    void dragAndRelease(Block* b, int cx, int cy) {
        press(b->originCenterBlockPos);
        frame();
        move(fingerFor(*b, cx, cy));
        frames(6);  // the drag follows the finger from 0.05 s after the press
        release();
        frame();
    }
};

}  // namespace placementtest
