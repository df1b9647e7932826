// The panel animation player: values between keys, held outside them, stepped for show and hide,
// scene data checked on load, and the end-of-animation listeners called exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/component_type.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/panel_animator.h"
#include "tests/platform/engine/engine_test_support.h"
#include "tests/support/test_world.h"

namespace {

// Refuses every lookup: the comma expression sets the error text and then returns null. Tracks
// still read correctly with it, so a track's target is accepted without finding the object.
struct NullResolver : plat::FieldResolver {
    plat::Object* resolveObject(const std::string&, std::string& err) override { return err = "none", nullptr; }
};

// Reads one track that is expected to be valid. A failure is reported with the reader's reason but
// does not stop the calling test.
AnimTrack track(const char* json) {
    AnimTrack t;
    NullResolver r;
    std::string err;
    EXPECT_TRUE(AnimTrack::readScene(nlohmann::json::parse(json), t, r, err)) << err;
    return t;
}

TEST(AnimTrack, EasesBetweenKeysAndHoldsOutsideThem) {
    AnimTrack t = track(R"({"target": "Hand", "prop": "pos", "ease": "Linear", "keys": [[1, 0, 10], [3, 100, 30]]})");
    struct Case { float t, x, y; };
    // The keys are at 1 and 3 seconds. Time 2 is halfway, giving 50 and 20; time 2.5 is three
    // quarters of the way, giving 75 and 25. Times 0 and 9 lie outside and take the first and last
    // key.
    for (const Case c : {Case{0, 0, 10}, Case{1, 0, 10}, Case{2, 50, 20}, Case{2.5f, 75, 25}, Case{3, 100, 30}, Case{9, 100, 30}}) {
        const AnimTrack::Key k = t.valueAt(c.t);
        EXPECT_FLOAT_EQ(k.v[0], c.x) << "t=" << c.t;
        EXPECT_FLOAT_EQ(k.v[1], c.y) << "t=" << c.t;
    }
    // A one-value scale key is uniform.
    AnimTrack s = track(R"({"prop": "scale", "keys": [[0, 0.5]]})");
    EXPECT_FLOAT_EQ(s.valueAt(4).v[1], 0.5f);
    // Show and hide switch at their key, never in between.
    AnimTrack a = track(R"({"prop": "active", "keys": [[0, 0], [1, 1], [2, 0]]})");
    EXPECT_FLOAT_EQ(a.valueAt(0.99f).v[0], 0);
    // The key's own time already counts as reached, so the switch happens at exactly 1 and holds
    // until the key at 2.
    EXPECT_FLOAT_EQ(a.valueAt(1.0f).v[0], 1);
    EXPECT_FLOAT_EQ(a.valueAt(1.99f).v[0], 1);
    EXPECT_FLOAT_EQ(a.valueAt(2.5f).v[0], 0);
}

TEST(AnimTrack, RejectsMalformedTracksWithAReason) {
    struct Case { const char* json; const char* reason; };
    // Each text has a single fault, so the reason can be tied to it. For example, alpha takes one
    // value per key and [0, 1, 2] carries two, while the rot keys go back from 2 to 1.
    const Case cases[] = {
        {R"({"keys": [[0, 1]]})", "expected \"prop\""},
        {R"({"prop": "wobble", "keys": [[0, 1]]})", "unknown prop wobble"},
        {R"({"prop": "alpha", "ease": "Sideways", "keys": [[0, 1]]})", "unknown ease"},
        {R"({"prop": "alpha", "keys": []})", "expected a list of keys"},
        {R"({"prop": "alpha", "keys": [[0, 1, 2]]})", "expected [time, value]"},
        {R"({"prop": "pos", "keys": [[0, "a", 2]]})", "expected numbers"},
        {R"({"prop": "rot", "keys": [[2, 0], [1, 90]]})", "time order"},
        {R"({"prop": "rot", "target": 3, "keys": [[0, 0]]})", "track target"},
    };
    for (const Case& c : cases) {
        // The track and the error text are new for each case, so a reason left by the previous one
        // cannot match.
        AnimTrack t;
        NullResolver r;
        std::string err;
        EXPECT_FALSE(AnimTrack::readScene(nlohmann::json::parse(c.json), t, r, err)) << c.json;
        // Looks for a fragment only, so the rest of the message may be reworded without changing
        // this table.
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.json << " -> " << err;
    }
}

struct PanelAnimatorTest : testsupport::TestWorld {
    void SetUp() override {
        TestWorld::SetUp();
        // The listener in the scene below is a Probe, so the type must be known before build()
        // reads that scene.
        plat::ComponentRegistry::instance().add<enginetest::Probe>("Probe");
    }

    // Takes a scene from text to live objects. A parse failure is fatal and returns before the
    // world is touched; errors from the build step are each reported, and the test goes on.
    void build(const char* json) {
        std::vector<std::string> errors;
        ASSERT_TRUE(plat::SceneLoader::parse(nlohmann::json::parse(json), "animator test", desc, errors)) << errors.front();
        plat::SceneLoader::build(world, desc, errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
    }
};

TEST_F(PanelAnimatorTest, PlaysItsTracksOnItsObjectsAndCallsTheEndOnce) {
    // The tracks end at different times: the card stops at 0.5, Pop appears at 0.7, and the fade
    // and the turn last the full second. Targets are paths below the animator's own object, such
    // as Card/Pop.
    build(R"({"objects": [
      {"name": "Listener", "components": [{"type": "Probe"}]},
      {"name": "Panel", "components": [{"type": "PanelAnimator", "duration": 1, "onEnd": ["/Listener:Probe.Ping"], "tracks": [
         {"target": "Card", "prop": "pos", "ease": "Linear", "keys": [[0, 200, 0], [0.5, 0, 0]]},
         {"target": "Card/Group", "prop": "alpha", "ease": "Linear", "keys": [[0, 0], [1, 1]]},
         {"target": "Card/Pop", "prop": "active", "keys": [[0, 0], [0.7, 1]]},
         {"target": "Card/Pop", "prop": "rot", "ease": "Linear", "keys": [[0, 0], [1, 90]]}]}],
       "children": [{"name": "Card", "components": [{"type": "RectTransform"}], "children": [
         {"name": "Group", "components": [{"type": "Image"}], "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
         {"name": "Pop"}]}]}
    ]})");
    plat::Object* card = world.FindPath("/Panel/Card");
    plat::Object* pop = world.FindPath("/Panel/Card/Pop");
    auto* probe = world.FindPath("/Listener")->GetComponent<enginetest::Probe>();
    frames(1);  // first frame: shown at its start, then one step
    EXPECT_FALSE(pop->activeSelf());
    frames(24);
    // 25 frames of 0.01 s make 0.25 s, half of the card's 0.5 s move, so x has gone from 200 to
    // 100.
    EXPECT_NEAR(card->GetComponent<plat::RectTransform>()->anchoredPosition.x, 100.0f, 1e-3f);
    // The alpha track targets Group, but the value is read from the Label below it, so the fade
    // has to reach child objects. A quarter of the second gives 0.25.
    EXPECT_NEAR(world.FindPath("/Panel/Card/Group/Label")->GetComponent<plat::Text>()->color.a, 0.25f, 1e-3f);
    // Now at 0.75 s, past Pop's key at 0.7 but before the end at 1, so Pop is shown and the
    // listener has not been called.
    frames(50);
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_EQ(probe->pings, 0);
    // 101 frames in total, one more than the duration needs, so rounding in the summed steps
    // cannot leave the animation just short of its end.
    frames(26);
    EXPECT_EQ(probe->pings, 1);
    EXPECT_NEAR(pop->transform.localEulerAngles.z, 90.0f, 1e-3f);
    // Another full second checks that the finished animation neither starts over nor calls its
    // listener again.
    frames(100);
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(PanelAnimatorTest, AMissingTargetIsLoggedAndTheRestStillPlays) {
    build(R"({"objects": [
      {"name": "Panel", "components": [{"type": "PanelAnimator", "duration": 0.2, "tracks": [
         {"target": "Nowhere", "prop": "scale", "keys": [[0, 2]]},
         {"target": "Here", "prop": "scale", "keys": [[0, 3]]}]}], "children": [{"name": "Here"}]}
    ]})");
    // Both tracks have one key at time 0, whose value is held from the start, so two frames are
    // enough. The missing target comes first in the list, which shows that later tracks are still
    // applied.
    frames(2);
    EXPECT_TRUE(plat::Log::contains("PanelAnimator: no Nowhere below /Panel"));
    EXPECT_FLOAT_EQ(world.FindPath("/Panel/Here")->transform.localScale.x, 3.0f);
}

}  // namespace
