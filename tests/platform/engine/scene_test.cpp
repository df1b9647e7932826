/*
 * Builds small worlds from JSON scene text and checks what the loader makes of them. The text is
 * parsed into a SceneDesc, then build creates the objects and components in a World, binds their
 * fields and adds any problem to a list of strings. Component types are registered by name first,
 * since the scene refers to them by that name. The fixture keeps the description and gives the
 * world a builder that reads it, so a reload makes the same scene again.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "tests/platform/engine/engine_test_support.h"

using namespace enginetest;

namespace {

// A component with a reference field, for binding and reload tests.
struct Linker : plat::Component {
    // Static, so it outlives each test's world, and every Awake points it at the newest Linker.
    // The Linker on the inactive Piece comes later in the scene than the one on /Root/A, yet the
    // reload test expects A's here.
    static inline plat::Ref<Linker> Instance;
    plat::Ref<Probe> probe;
    plat::Ref<plat::Object> other;
    std::vector<plat::Ref<plat::Object>> list;
    int number = 0;
    std::string label;
    // These strings are the keys the scene JSON uses, and they come back in error messages such as
    // Linker.number.
    static void Describe(plat::TypeBuilder<Linker>& t) {
        t.field("probe", &Linker::probe).field("other", &Linker::other).field("list", &Linker::list).field("number", &Linker::number).field("label", &Linker::label);
    }

protected:
    void Awake() override {
        // Fields are bound before any Awake of the scene runs.
        awakeSawProbe = probe.get() != nullptr;
        Instance = plat::Ref<Linker>(this);
    }

public:
    // Noted inside Awake, because a look at probe after the build could not tell whether it was
    // bound in time.
    bool awakeSawProbe = false;
};

// A path starting with / goes from a root, and ~/ starts at the object that holds the component. A
// refers to /Root/B, which is listed after it, so the reference can only be bound once both
// objects exist.
nlohmann::json sceneJson() {
    return nlohmann::json::parse(R"({"objects": [
      {"name": "Keeper", "components": [{"type": "Probe"}]},
      {"name": "Root", "children": [
        {"name": "A", "pos": [1, 2], "components": [{"type": "Linker", "probe": "/Keeper", "other": "/Root/B",
           "list": ["/Root/A", "/Root/B"], "number": 7, "label": "hi"}]},
        {"name": "B", "active": false}
      ]},
      {"name": "Templates", "active": false, "children": [
        {"name": "Piece", "children": [{"name": "Cell"}], "components": [{"type": "Linker", "other": "~/Cell"}]}
      ]}
    ]})");
}

struct SceneFixture : ::testing::Test {
    void SetUp() override {
        resetTime();
        plat::ComponentRegistry::instance().add<Probe>("Probe");
        plat::ComponentRegistry::instance().add<Linker>("Linker");
        std::vector<std::string> errors;
        ASSERT_TRUE(plat::SceneLoader::parse(sceneJson(), "test", desc, errors)) << errors.front();
        // Runs for buildScene and again for a later LoadScene(0), reading desc through this each
        // time.
        world.setSceneBuilder([this](plat::World& w, int) {
            std::vector<std::string> errs;
            plat::SceneLoader::build(w, desc, errs);
            // A failure returns from this lambda only, not from SetUp or the test.
            ASSERT_TRUE(errs.empty()) << errs.front();
        });
        world.buildScene(0);
    }
    // Declared before world and so destroyed after it, which keeps the builder's data alive as
    // long as the world.
    plat::SceneDesc desc;
    plat::World world;
};

TEST_F(SceneFixture, BindsFieldsAndReferencesBeforeAwake) {
    auto* a = world.FindPath("/Root/A");
    ASSERT_NE(a, nullptr);
    auto* l = a->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->awakeSawProbe);
    EXPECT_EQ(l->other.get(), world.FindPath("/Root/B"));
    EXPECT_EQ(l->list.size(), 2u);
    EXPECT_EQ(l->number, 7);
    EXPECT_EQ(l->label, "hi");
    EXPECT_EQ(a->transform.position(), (plat::Vec3{1, 2, 0}));
    // Inactive objects are found by path but not by name.
    EXPECT_EQ(world.Find("B"), nullptr);
}

// Piece is active itself and only its parent Templates is not, so a copy under /Root is active at
// once. Its ~/Cell must mean the copy's own child, not the template's.
TEST_F(SceneFixture, TemplateCopyResolvesPathsInsideTheCopy) {
    auto* tmpl = world.FindPath("/Templates/Piece");
    auto* copy = world.Instantiate(tmpl, world.FindPath("/Root"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* l = copy->GetComponent<Linker>();
    EXPECT_EQ(l->other.get(), copy->FindChild("Cell"));
    EXPECT_NE(l->other.get(), tmpl->FindChild("Cell"));
}

TEST_F(SceneFixture, ReloadKeepsSurvivorsKillsReferencesAndReRegistersSingletons) {
    auto* keeper = world.FindPath("/Keeper");
    world.DontDestroyOnLoad(keeper);
    // A copy of the reference, because the reload's Awake overwrites Instance.
    plat::Ref<Linker> before = Linker::Instance;
    plat::Ref<plat::Object> oldA = world.FindPath("/Root/A");
    ASSERT_TRUE(before);
    world.runFrame(kFrame);
    world.LoadScene(0);
    EXPECT_TRUE(oldA);  // the reload happens at the end of the frame
    world.runFrame(kFrame);
    EXPECT_FALSE(oldA);
    EXPECT_FALSE(before);
    ASSERT_TRUE(Linker::Instance);
    // The new scene's own component, whatever address the allocator gave it (it may reuse the old one).
    EXPECT_EQ(Linker::Instance.get(), world.FindPath("/Root/A")->GetComponent<Linker>());
    // The survivor stays, and the new scene has built a second keeper next to it.
    int keepers = 0;
    for (auto* r : world.roots()) keepers += r->name == "Keeper";
    EXPECT_EQ(keepers, 2);
    // Two roots now share the name, and the path still leads to the survivor.
    EXPECT_EQ(world.FindPath("/Keeper"), keeper);
}

TEST(SceneErrors, EveryBadReferenceIsReportedWithItsPath) {
    plat::ComponentRegistry::instance().add<Probe>("Probe");
    plat::ComponentRegistry::instance().add<Linker>("Linker");
    struct Case { const char* json; const char* expected; };
    // Parsing accepts all five texts; the complaints come from build, which names the object, then
    // the component or field, then the reason.
    const Case cases[] = {
        {R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})", "/X: unknown component Nope"},
        {R"({"objects":[{"name":"X","components":[{"type":"Linker","other":"/Missing"}]}]})", "/X: Linker.other: no object at /Missing"},
        {R"({"objects":[{"name":"X","components":[{"type":"Linker","bogus":1}]}]})", "/X: Linker has no field bogus"},
        {R"({"objects":[{"name":"X","components":[{"type":"Linker","probe":"/X"}]}]})", "/X: Linker.probe: object /X has no component"},
        {R"({"objects":[{"name":"X","components":[{"type":"Linker","number":"seven"}]}]})", "/X: Linker.number: expected an integer"},
    };
    for (const Case& c : cases) {
        plat::SceneDesc d;
        std::vector<std::string> errors;
        ASSERT_TRUE(plat::SceneLoader::parse(nlohmann::json::parse(c.json), "t", d, errors));
        plat::World w;
        plat::SceneLoader::build(w, d, errors);
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    }
}

}  // namespace
