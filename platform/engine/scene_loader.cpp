/*
 * Turns scene JSON into a tree of descriptions, and descriptions into live objects in a World.
 * Parsing follows includes depth first, collects errors in a list and puts the roots of all files
 * into one SceneDesc. Building takes two passes with waking suspended: buildTree creates the
 * objects and components, then bindAll fills in fields, so a field may name an object that comes
 * later in the scene. Waking comes last, when the fields are bound. Objects keep a bare pointer to
 * their description, so the descriptions must outlive any use of it.
 */
#include "platform/engine/scene_loader.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/file_read.h"
#include "platform/engine/json_read.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace plat {

namespace {

bool readVec(const nlohmann::json& j, Vec3& out, std::string& err) {
    float f[3] = {out.x, out.y, out.z};
    // The comma expression sets err, then yields false as the result.
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return err = "expected [x, y] or [x, y, z]", false;
    if (!readFloats(j, f, static_cast<int>(j.size()), err)) return false;
    // Two numbers keep the z already in out, so a scale of [2, 3] keeps the default z. On failure
    // out is untouched.
    out = {f[0], f[1], j.size() == 3 ? f[2] : out.z};
    return true;
}

// Building, binding and copying walk the tree recursively; deeper than this is no scene of ours.
constexpr int kMaxObjectDepth = 32;
// The outermost file counts too, so a chain holds at most 16 files.
constexpr std::size_t kMaxIncludeDepth = 16;
constexpr std::size_t kMaxSceneFiles = 256;  // includes shared by several files count each time

// Returns false only when the object is unusable (too deep or unnamed), and the caller then leaves
// it out with its whole subtree. Other mistakes are added to errors while parsing goes on, so one
// run reports as many as it can. Roots have depth 1, so level 32 is accepted and level 33 refused.
bool parseObject(const nlohmann::json& j, const std::string& parentPath, ObjectDesc& d, std::vector<std::string>& errors,
                 int depth = 1) {
    if (depth > kMaxObjectDepth) {
        errors.push_back(parentPath + ": objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return false;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        errors.push_back(parentPath + ": an object needs a \"name\"");
        return false;
    }
    // Read ahead of the loop because nlohmann::json walks keys in sorted order: "active" and
    // "children" come before "name", yet their messages and child paths need sourcePath.
    d.name = j["name"].get<std::string>();
    d.sourcePath = parentPath + "/" + d.name;
    std::string err;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        if (key == "name") continue;
        if (key == "active") {
            if (!v.is_boolean()) errors.push_back(d.sourcePath + ": \"active\" must be true or false");
            else d.active = v.get<bool>();
        } else if (key == "pos") {
            if (!readVec(v, d.position, err)) errors.push_back(d.sourcePath + ": pos: " + err);
        } else if (key == "scale") {
            // One number scales x and y only: 2 gives (2, 2, 1).
            if (v.is_number()) d.scale = {v.get<float>(), v.get<float>(), 1};
            else if (!readVec(v, d.scale, err)) errors.push_back(d.sourcePath + ": scale: " + err);
        } else if (key == "rot") {
            if (v.is_number()) d.rotation = {0, 0, v.get<float>()};
            else if (!readVec(v, d.rotation, err)) errors.push_back(d.sourcePath + ": rot: " + err);
        } else if (key == "components") {
            if (!v.is_array()) {
                errors.push_back(d.sourcePath + ": \"components\" must be a list");
                continue;
            }
            for (const auto& c : v) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    errors.push_back(d.sourcePath + ": a component needs a \"type\"");
                    continue;
                }
                ComponentDesc cd;
                cd.type = c["type"].get<std::string>();
                cd.fields = nlohmann::json::object();
                // Keys beside "type" are fields themselves: {"type": "X", "speed": 3} gives
                // {"speed": 3}. Entries of a "fields" object are copied afterwards, so they win
                // when both hold the same key.
                for (auto f = c.begin(); f != c.end(); ++f)
                    if (f.key() != "type" && f.key() != "fields") cd.fields[f.key()] = f.value();
                // A component whose own field is called "type" writes it inside "fields".
                if (c.contains("fields")) {
                    if (!c["fields"].is_object()) errors.push_back(d.sourcePath + ": \"fields\" must be an object");
                    else
                        for (auto f = c["fields"].begin(); f != c["fields"].end(); ++f) cd.fields[f.key()] = f.value();
                }
                d.components.push_back(std::move(cd));
            }
        } else if (key == "children") {
            if (!v.is_array()) {
                errors.push_back(d.sourcePath + ": \"children\" must be a list");
                continue;
            }
            for (const auto& c : v) {
                auto child = std::make_unique<ObjectDesc>();
                if (parseObject(c, d.sourcePath, *child, errors, depth + 1)) d.children.push_back(std::move(child));
            }
        } else if (key[0] != '#') {  // "#..." keys are comments
            // An empty key lands here too, since key[0] of an empty std::string is the null
            // character.
            errors.push_back(d.sourcePath + ": unknown key \"" + key + "\"");
        }
    }
    return true;
}

// Links a created object to its description until bindAll runs; copyRoot is what "~" means in that
// object's fields.
struct Built {
    Object* object;
    const ObjectDesc* desc;
    Object* copyRoot;
};

// Finds the object a field's path names: "~" is the copy root, "~/A" a path below it, "$Card"
// means /Templates/Card, and anything else goes to the world as it is. A null result comes with
// err filled in.
class Resolver : public FieldResolver {
public:
    Resolver(World& w, Object* copyRoot) : world_(w), copyRoot_(copyRoot) {}
    Object* resolveObject(const std::string& path, std::string& err) override {
        Object* o = nullptr;
        if (path == "~") {
            o = copyRoot_;
        } else if (path.rfind("~/", 0) == 0) {
            // "~/" alone leaves an empty path, for which FindChild returns the copy root itself.
            o = copyRoot_ ? copyRoot_->FindChild(std::string_view(path).substr(2)) : nullptr;
        } else if (path.rfind("$", 0) == 0) {
            o = world_.FindPath("/Templates/" + path.substr(1));
        } else {
            o = world_.FindPath(path);
        }
        if (!o) err = "no object at " + path;
        return o;
    }

private:
    World& world_;
    Object* copyRoot_;
};

// Creates an object before its children, passing copyRoot down. The top call passes null, so the
// first object becomes the root; for /Templates/Card/Icon it changes from Templates to Card at
// Card, and Icon inherits Card. An unknown component is reported, but the object stays.
Object* buildTree(World& world, const ObjectDesc& d, Object* parent, Object* copyRoot, std::vector<Built>& built,
                  std::vector<std::string>& errors) {
    Object* o = world.CreateObject(d.name, parent);
    o->setDescription(&d);
    o->SetActive(d.active);
    o->transform.localPosition = d.position;
    o->transform.localScale = d.scale;
    o->transform.localEulerAngles = d.rotation;
    // Inside a template "~" is the template itself, so the copy and the original agree.
    if (!copyRoot || (parent && !parent->parent() && parent->name == "Templates")) copyRoot = o;
    for (const auto& c : d.components) {
        if (!o->AddComponentByName(c.type)) errors.push_back(d.sourcePath + ": unknown component " + c.type);
    }
    built.push_back({o, &d, copyRoot});
    for (const auto& child : d.children) buildTree(world, *child, o, copyRoot, built, errors);
    return o;
}

void bindAll(World& world, const std::vector<Built>& built, std::vector<std::string>& errors) {
    for (const Built& b : built) {
        Resolver resolver(world, b.copyRoot);
        std::size_t ci = 0;
        for (const auto& cd : b.desc->components) {
            // buildTree has already reported an unknown type, so it is skipped without a second
            // message.
            const ComponentType* type = ComponentRegistry::instance().find(cd.type);
            if (!type) continue;
            // Components were added in description order; unknown ones were skipped.
            Component* comp = nullptr;
            // ci carries on between descriptions, so two components of one type are matched in
            // order, the first description to the first and the second to the second. Components
            // of other types in between are stepped over.
            while (ci < b.object->components().size()) {
                Component* cand = b.object->components()[ci++].get();
                if (cand->type() == type) {
                    comp = cand;
                    break;
                }
            }
            if (!comp) continue;
            for (auto f = cd.fields.begin(); f != cd.fields.end(); ++f) {
                if (!f.key().empty() && f.key()[0] == '#') continue;
                const FieldDesc* fd = type->field(f.key());
                std::string err;
                if (!fd) {
                    errors.push_back(b.desc->sourcePath + ": " + cd.type + " has no field " + f.key());
                } else if (!fd->bind(*comp, f.value(), resolver, err)) {
                    errors.push_back(b.desc->sourcePath + ": " + cd.type + "." + f.key() + ": " + err);
                }
            }
        }
    }
}

}  // namespace

bool SceneLoader::parse(const nlohmann::json& j, const std::string& where, SceneDesc& out, std::vector<std::string>& errors) {
    // The list may already hold errors from included files, so success means that this call added
    // none. Roots that could be parsed stay in out even when it fails.
    const std::size_t before = errors.size();
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        errors.push_back(where + ": expected {\"objects\": [...]}");
        return false;
    }
    for (const auto& o : j["objects"]) {
        auto d = std::make_unique<ObjectDesc>();
        if (parseObject(o, "", *d, errors)) out.roots.push_back(std::move(d));
    }
    return errors.size() == before;
}

namespace {

// Shared by every file of one load: chain grows and shrinks with the nesting, while files only
// goes up, which bounds includes that fan out without going deep.
struct Includes {
    std::vector<std::string> chain;  // files being parsed, outermost first, as canonical paths
    std::size_t files = 0;
};

// Makes different spellings of one path compare equal, such as "ui/../a.json" and "a.json"; if
// that fails, the path is used as given.
std::string canonical(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

bool parseSceneText(std::string_view text, const std::string& path, SceneDesc& out, std::vector<std::string>& errors,
                    Includes& includes);

bool parseSceneFile(const std::string& path, SceneDesc& out, std::vector<std::string>& errors, Includes& includes) {
    const std::string key = canonical(path);
    // Only files still being parsed are searched, so two siblings may include the same file and
    // its objects then appear twice. A loop from a to b and back is reported as "a includes b
    // includes a".
    const auto seen = std::find(includes.chain.begin(), includes.chain.end(), key);
    if (seen != includes.chain.end()) {
        std::string cycle;
        for (auto it = seen; it != includes.chain.end(); ++it) cycle += *it + " includes ";
        errors.push_back(path + ": includes itself (" + cycle + key + ")");
        return false;
    }
    if (includes.chain.size() >= kMaxIncludeDepth) {
        errors.push_back(path + ": included more than " + std::to_string(kMaxIncludeDepth) + " files deep");
        return false;
    }
    if (++includes.files > kMaxSceneFiles) {
        errors.push_back(path + ": a scene of more than " + std::to_string(kMaxSceneFiles) + " files");
        return false;
    }
    std::string text;
    if (!readFile(path, text, 8u << 20)) {
        errors.push_back(path + ": cannot read the scene file");
        return false;
    }
    // On the chain only while its text is parsed; left there, it would make a later sibling
    // include look like a loop.
    includes.chain.push_back(key);
    const bool ok = parseSceneText(text, path, out, errors, includes);
    includes.chain.pop_back();
    return ok;
}

bool parseSceneText(std::string_view text, const std::string& path, SceneDesc& out, std::vector<std::string>& errors,
                    Includes& includes) {
    nlohmann::json j;
    std::string why;
    if (!parseJson(text, j, why, true)) {
        errors.push_back(path + ": " + why);
        return false;
    }
    // A scene may pull further files in, e.g. {"include": ["ui.json"], "objects": [...]}.
    bool ok = true;
    if (j.is_object() && j.contains("include") && j["include"].is_array()) {
        // Includes are relative to the including file: "scene/main.json" gives "scene/". Without a
        // slash, npos + 1 wraps to 0 and the folder is empty.
        const std::string dir = path.substr(0, path.find_last_of('/') + 1);
        for (const auto& inc : j["include"])
            if (inc.is_string()) ok = parseSceneFile(dir + inc.get<std::string>(), out, errors, includes) && ok;
    }
    // The call stands left of && so that this file's own errors are collected even after a failed
    // include. Included roots are already in out and come before this file's. "objects" is
    // required even in a file that only includes others.
    return SceneLoader::parse(j, path, out, errors) && ok;
}

}  // namespace

bool SceneLoader::parseFile(const std::string& path, SceneDesc& out, std::vector<std::string>& errors) {
    Includes includes;
    return parseSceneFile(path, out, errors, includes);
}

// The path is not read here; it names the text in messages and gives the folder for its includes.
bool SceneLoader::parseText(std::string_view text, const std::string& path, SceneDesc& out,
                            std::vector<std::string>& errors) {
    Includes includes;
    // Entered by hand, as parseSceneFile does for a file, so an include that leads back to this
    // path is reported as a loop.
    includes.chain.push_back(canonical(path));
    includes.files = 1;
    return parseSceneText(text, path, out, errors, includes);
}

// Errors do not stop the build: objects stay in the world, without the components or fields that
// failed.
void SceneLoader::build(World& world, const SceneDesc& scene, std::vector<std::string>& errors) {
    std::vector<Built> built;
    std::vector<Object*> roots;
    world.suspendWake();
    for (const auto& r : scene.roots) roots.push_back(buildTree(world, *r, nullptr, nullptr, built, errors));
    // Inside the scene itself "~" means the root the object sits under.
    bindAll(world, built, errors);
    // Has to come before the wake calls, because propagateActivation does nothing while waking is
    // suspended.
    world.resumeWake();
    for (Object* r : roots) world.wake(r);
}

// Builds one description under parent in the same order as build. With no copy root passed in, "~"
// in the fields means the new copy, not the template it came from. The copy is returned even when
// fields failed to bind, so the caller has to look at errors.
Object* SceneLoader::instantiate(World& world, const ObjectDesc& desc, Object* parent, std::vector<std::string>& errors) {
    std::vector<Built> built;
    world.suspendWake();
    Object* root = buildTree(world, desc, parent, nullptr, built, errors);
    bindAll(world, built, errors);
    world.resumeWake();
    world.wake(root);
    return root;
}

}  // namespace plat
