/*
 * Builds a scene from JSON in SetUp, then lets tests clone pieces from its inactive templates and
 * watch them over simulated frames. SetUp must reset the shared time, preference and log state and
 * register the component types before it parses and builds, because the scene text refers to those
 * types by name. The helpers clone a template under the queue or the holder, give it its shape and
 * hand back the piece, whose recorded hand-overs and captured log lines the tests then read.
 */
#pragma once
// A small world with the shape catalogue, a queue holder and super block holder at the origin,
// and the piece templates, for the piece's build and travel tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block.h"
#include "board/block_data.h"
#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "tests/platform/engine/engine_test_support.h"

namespace blocktest {

// Counts the hand-overs at the end of a drop instead of placing the piece on a board.
struct CountingBlock : Block {
    std::vector<std::string> finished;
    // Grows in step with finished: entry i is the frame in which finished[i] was handed over.
    std::vector<std::int64_t> finishedAtFrame;
    // The scene text sets spriteModel on a CountingBlock, so the inherited field has to be
    // described for this type too.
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

struct PieceWorld : ::testing::Test {
    void SetUp() override {
        enginetest::resetTime();
        plat::Prefs::setStore(nullptr);
        plat::Log::setEcho(false);
        plat::Log::setCapture(true);
        // Cleared after capture is switched on, so countLog starts from zero in each test.
        plat::Log::clearCaptured();
        auto& r = plat::ComponentRegistry::instance();
        r.add<plat::SpriteRenderer>("SpriteRenderer");
        r.add<BlockData>("BlockData");
        r.add<CountingBlock>("CountingBlock");
        std::vector<std::string> errors;
        // The streamed text is evaluated on failure alone, so front() is not called on the empty
        // list of a good parse.
        ASSERT_TRUE(plat::SceneLoader::parse(nlohmann::json::parse(kScene), "test", desc, errors)) << errors.front();
        // A failed ASSERT in here leaves just the lambda; SetUp still goes on to run its frame.
        world.setSceneBuilder([this](plat::World& w, int) {
            std::vector<std::string> errs;
            plat::SceneLoader::build(w, desc, errs);
            ASSERT_TRUE(errs.empty()) << errs.front();
        });
        world.buildScene(0);
        frame();  // the catalogue wakes; deltaTime becomes one ordinary frame
    }
    void TearDown() override {
        plat::Log::setCapture(false);
        plat::Log::clearCaptured();
        plat::Log::setEcho(true);
    }

    void frame(std::int64_t dtNs = enginetest::kFrame) { world.runFrame(dtNs); }

    // Returns null when no object was cloned. queuePiece and superPiece use the result unchecked,
    // so their paths must name a template with a CountingBlock.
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
        // The size is tested before each turn, so a piece that already fits is not turned. After
        // four turns the loop gives up and the checks below report the mismatch.
        for (int i = 0; i < 4 && !(b->w == w && b->h == h); ++i) b->BlockRotate();
        EXPECT_EQ(b->w, w);
        EXPECT_EQ(b->h, h);
        return b;
    }
    // Counts lines equal to the whole text; a line that merely contains it does not count.
    static int countLog(std::string_view text) {
        int n = 0;
        for (const auto& l : plat::Log::captured()) n += l.text == text ? 1 : 0;
        return n;
    }

    // Declared before world and so destroyed after it, since the builder stored in world reads
    // this description.
    plat::SceneDesc desc;
    plat::World world;
};

inline void expectNear(plat::Vec3 a, plat::Vec3 b, const char* what, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace blocktest
