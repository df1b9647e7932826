// Scene files written to break the loader: includes that come back to themselves, endless chains
// of includes, and nesting deep enough to overflow any recursive walk. Each is an error that
// names the file, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/json_read.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/scene_desc.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under /tmp and deletes it with its contents when the object
// goes, so the written files last only as long as the SceneFolder.
class SceneFolder {
  public:
    SceneFolder() {
        // A writable array, because mkdtemp replaces the XXXXXX in place.
        char name[] = "/tmp/plenquor-scene-XXXXXX";
        if (char* made = ::mkdtemp(name)) path_ = made;
    }
    ~SceneFolder() {
        std::error_code ec;
        // The error_code form reports a failed removal without a filesystem_error, which would end
        // the program if it left a destructor.
        fs::remove_all(path_, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the file is written out
        // before its path is handed back.
        std::ofstream(path_ + "/" + name, std::ios::binary) << text;
        return path_ + "/" + name;
    }

  private:
    std::string path_;
};

// Each level opens an object and an array, so depth grows by two: levels = 1 gives {"objects":
// [{"name": "n", "children": []}]}, four containers deep, and 19500 levels give 39002.
std::string nestedChildren(int levels) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

struct HostileScene {
    const char* name;
    // Writes the files and returns the one to load.
    std::function<std::string(const SceneFolder&)> write;
    // Searched for as a part of the message, so ".json" fits where the file that hits the limit is
    // left open.
    const char* named;  // the file the error names
    const char* says;
};
void PrintTo(const HostileScene& s, std::ostream* os) {
    *os << s.name;
}

const HostileScene kHostile[] = {
    {"IncludesItself",
     [](const SceneFolder& f) { return f.write("a.json", R"({"include": ["a.json"], "objects": []})"); }, "a.json",
     "includes itself"},
    {"IncludesItselfThroughAnother",
     [](const SceneFolder& f) {
         // The path is spelled ./a.json here but a.json when loaded, so the cycle has to be
         // recognised across two spellings of one file.
         f.write("b.json", R"({"include": ["./a.json"], "objects": [{"name": "B"}]})");
         return f.write("a.json", R"({"include": ["b.json"], "objects": [{"name": "A"}]})");
     },
     "a.json", "includes itself"},
    {"EndlessChainOfIncludes",
     [](const SceneFolder& f) {
         // s0 to s39 each include the next and s40 ends the chain, so there is no cycle to find,
         // only depth. Counting root.json as the first file, s15.json is the seventeenth.
         for (int i = 0; i < 40; ++i)
             f.write("s" + std::to_string(i) + ".json",
                     R"({"include": ["s)" + std::to_string(i + 1) + R"(.json"], "objects": []})");
         // The comma operator writes s40.json first and then returns the path of root.json.
         return f.write("s40.json", R"({"objects": []})"), f.write("root.json", R"({"include": ["s0.json"], "objects": []})");
     },
     "s15.json", "files deep"},
    {"IncludesThatDoubleAtEveryLevel",
     [](const SceneFolder& f) {
         // Fifteen files, each including the next one twice: 2^15 parses without a cap.
         for (int i = 0; i < 15; ++i) {
             const std::string next = "d" + std::to_string(i + 1) + ".json";
             f.write("d" + std::to_string(i) + ".json",
                     R"({"include": [")" + next + R"(", ")" + next + R"("], "objects": []})");
         }
         f.write("d15.json", R"({"objects": []})");
         return f.write("d.json", R"({"include": ["d0.json"], "objects": []})");
     },
     ".json", "a scene of more than"},
    {"NestedArrays",
     [](const SceneFolder& f) {
         return f.write("deep.json", R"({"objects": [{"name": "x", "components": [{"type": "T", "v": )" +
                                         std::string(131000, '[') + std::string(131000, ']') + "}]}]}");
     },
     "deep.json", "nested deeper than"},
    {"NestedChildren", [](const SceneFolder& f) { return f.write("kids.json", nestedChildren(19500)); }, "kids.json",
     "nested deeper than"},
};

class SceneLimits : public ::testing::TestWithParam<HostileScene> {};

TEST_P(SceneLimits, AreAnErrorNamingTheFile) {
    SceneFolder folder;
    const std::string path = GetParam().write(folder);
    plat::SceneDesc scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(plat::SceneLoader::parseFile(path, scene, errors));
    // One message must hold both the file name and the phrase; two messages with one each do not
    // count.
    bool found = false;
    for (const std::string& e : errors)
        found |= e.find(GetParam().named) != std::string::npos && e.find(GetParam().says) != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(errors);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneLimits, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileScene>& p) { return std::string(p.param.name); });

// The first part.json is finished before the second is read, so a cycle means a file still open
// further up the include chain, not one merely seen before. Each inclusion adds its own "P", hence
// two roots.
TEST(SceneLimits, AFileIncludedTwiceSideBySideIsNoCycle) {
    SceneFolder folder;
    folder.write("part.json", R"({"objects": [{"name": "P"}]})");
    const std::string path = folder.write("top.json", R"({"include": ["part.json", "part.json"], "objects": []})");
    plat::SceneDesc scene;
    std::vector<std::string> errors;
    EXPECT_TRUE(plat::SceneLoader::parseFile(path, scene, errors)) << ::testing::PrintToString(errors);
    EXPECT_EQ(scene.roots.size(), 2u);
}

TEST(JsonDepth, TheLimitIsExactAndTheTextSaysWhy) {
    struct Case {
        int depth;
        bool ok;
    };
    // For depth 4 the text is [[[1, {}]]]: two outer arrays, the inner one and the empty object,
    // which is why two is subtracted. The number adds no level.
    for (const Case c : {Case{plat::kMaxJsonDepth, true}, Case{plat::kMaxJsonDepth + 1, false}, Case{131000, false}}) {
        // depth containers one inside the other: arrays, then a number and an empty object.
        const std::string text = std::string(static_cast<std::size_t>(c.depth - 2), '[') + "[1, {}]" +
                                 std::string(static_cast<std::size_t>(c.depth - 2), ']');
        nlohmann::json j;
        std::string why;
        EXPECT_EQ(plat::parseJson(text, j, why), c.ok) << c.depth;
        if (!c.ok) {
            EXPECT_EQ(why, "nested deeper than 64 levels") << c.depth;
        }
    }
    nlohmann::json j;
    std::string why;
    EXPECT_FALSE(plat::parseJson("[1, 2", j, why));
    EXPECT_EQ(why, "not valid JSON");
    EXPECT_FALSE(plat::parseJson("[1] // note", j, why));
    // The same text passes once the last argument allows comments; by default a comment makes it
    // invalid.
    EXPECT_TRUE(plat::parseJson("[1] // note", j, why, true));
}

}  // namespace
