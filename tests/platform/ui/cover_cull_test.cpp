/*
 * Counts draw commands to check that sprites wholly hidden by a full-screen interface picture are
 * left out, and that they return when the picture stops hiding them. The fixture loads one scene
 * with two sprites and a covering image and runs a frame. The test then changes the image's
 * sprite, alpha or size and builds a new draw list each time, so a count reflects the components
 * as they stand at that moment.
 */
#include <gtest/gtest.h>

#include "platform/backends/backend.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_renderer.h"
#include "tests/support/test_world.h"

namespace {

// Two world sprites under a full-screen picture; whether they are drawn depends on the picture.
const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "CellA", "components": [{"type": "SpriteRenderer", "sprite": "Dark/3"}]},
  {"name": "CellB", "pos": [1, 0], "components": [{"type": "SpriteRenderer", "sprite": "Dark/4"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Cover", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "sprite": "Blue/ui/backgroundPlain"}]}
  ]}
]})";

struct CoverFixture : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        plat::HostOptions options;
        options.assetDir = PLENQUOR_SOURCE_ASSET_DIR;
        host = plat::makeHost("headless", options);
        // Stops the setup when the scene cannot be prepared, so that no world is built from it.
        ASSERT_NO_FATAL_FAILURE(useScene(kScene, "cover"));
        world.buildScene(0);
        world.runFrame(testsupport::kFrame);
    }
    // Uses a new renderer and list per call, so nothing from an earlier count is carried over.
    std::size_t drawn() {
        plat::SceneRenderer scene;
        plat::DrawList list;
        scene.build(world, host->renderer(), list);
        return list.commands.size();
    }
    plat::Image& cover() { return *world.FindPath("/Canvas/Cover")->GetComponent<plat::Image>(); }
    std::unique_ptr<plat::Host> host;
};

TEST_F(CoverFixture, WhatAnOpaqueFullScreenPictureHidesIsNotDrawn) {
    EXPECT_EQ(drawn(), 1u);  // only the cover

    struct Case {
        const char* what;
        const char* sprite;
        float alpha;
        plat::Vec2 size;  // sizeDelta under full-stretch anchors
        std::size_t expected;
    };
    // The cover and both sprites make 3; the cover alone makes 1. A sizeDelta of -40 leaves the
    // stretched picture 40 units narrower than its parent, so part of the view stays open. The
    // last row returns to the starting state and shows that culling resumes.
    const Case cases[] = {
        {"see-through tint", "Blue/ui/backgroundPlain", 0.5f, {0, 0}, 3},
        {"a picture with transparent parts", "ui/panel", 1, {0, 0}, 3},
        {"short of the window's edges", "Blue/ui/backgroundPlain", 1, {-40, 0}, 3},
        {"opaque and full again", "Blue/ui/backgroundPlain", 1, {0, 0}, 1},
    };
    // The rows share one cover object, so each sets sprite, alpha and size, leaving nothing over
    // from the row before.
    for (const Case& c : cases) {
        cover().SetSprite(c.sprite);
        cover().color.a = c.alpha;
        world.FindPath("/Canvas/Cover")->GetComponent<plat::RectTransform>()->sizeDelta = c.size;
        EXPECT_EQ(drawn(), c.expected) << c.what;
    }
}

}  // namespace
