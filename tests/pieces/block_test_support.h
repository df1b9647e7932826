#pragma once
// A small world with the shape catalogue, a queue holder and super block holder at the origin,
// and the piece templates, for the piece's build and travel tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/block.h"
#include "pieces/block_data.h"
#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "tests/support/test_world.h"

namespace blocktest {

// Counts the hand-overs at the end of a drop instead of placing the piece on a board.
struct CountingBlock : Block {
    std::vector<std::string> finished;
    std::vector<std::int64_t> finishedAtFrame;
    static void Describe(plat::TypeBuilder<CountingBlock>& t) {
        t.field("spriteModel", &Block::spriteModel);
    }

  protected:
    void OnTagPosFinished(const std::string& selectedBlock) override {
        finished.push_back(selectedBlock);
        finishedAtFrame.push_back(plat::Time::frameCount);
    }
};

inline const char* kScene = R"({"objects": [
  {"name": "Catalogue", "components": [{"type": "BlockData"}]},
  {"name": "Queue"},
  {"name": "Holder"},
  {"name": "Templates", "active": false, "children": [
    {"name": "Cell", "components": [{"type": "SpriteRenderer", "sprite": "Classic/board_1"}],
     "children": [{"name": "Placed", "active": false}]},
    {"name": "Bare"},
    {"name": "Block", "components": [{"type": "CountingBlock", "spriteModel": "$Cell"}]},
    {"name": "SuperBlock", "components": [{"type": "CountingBlock", "spriteModel": "$Cell"}]}
  ]}
]})";

inline const plat::PrefText kTheme{"CurentThemes_2", "Classic"};

struct PieceWorld : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        plat::ComponentRegistry::instance().add<CountingBlock>("CountingBlock");
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "test"));
        world.buildScene(0);
        frame();  // the catalogue wakes; deltaTime becomes one ordinary frame
    }

    CountingBlock* newPiece(const char* templ = "/Templates/Block", const char* parent = "/Queue") {
        plat::Object* o = world.Instantiate(world.FindPath(templ), world.FindPath(parent));
        return o ? o->GetComponent<CountingBlock>() : nullptr;
    }
    CountingBlock* queuePiece(int kind, int slot) {
        CountingBlock* b = newPiece();
        b->setType(kind, slot);
        return b;
    }
    CountingBlock* superPiece() {
        CountingBlock* b = newPiece("/Templates/SuperBlock", "/Holder");
        b->setTypeSuberBlock();
        return b;
    }
    // A queue piece of the kind, turned until its mask is w x h.
    CountingBlock* queuePieceShaped(int kind, int slot, int w, int h) {
        CountingBlock* b = queuePiece(kind, slot);
        for (int i = 0; i < 4 && !(b->w == w && b->h == h); ++i) b->BlockRotate();
        EXPECT_EQ(b->w, w);
        EXPECT_EQ(b->h, h);
        return b;
    }
};

inline void expectNear(plat::Vec3 a, plat::Vec3 b, const char* what, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace blocktest
