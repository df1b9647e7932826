#pragma once
// Builds objects from scene data and binds every component's scene-set fields. A field that
// names a missing object, an unknown component type, field or operation is a load error that
// names its path; the loader reports them all instead of stopping at the first.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_desc.h"

namespace plat {

class World;
class Object;

class SceneLoader {
public:
    // Parses a scene file (and the files it includes); false with errors on malformed data. A
    // file that includes itself, directly or through others, too deep a chain of includes or too
    // deeply nested data is an error naming the file.
    static bool parseFile(const std::string& path, SceneDesc& out, std::vector<std::string>& errors);
    // The same over bytes already read; includes are read relative to path.
    static bool parseText(std::string_view text, const std::string& path, SceneDesc& out,
                          std::vector<std::string>& errors);
    static bool parse(const nlohmann::json& j, const std::string& where, SceneDesc& out, std::vector<std::string>& errors);

    // Builds every root of the scene, binds fields, then wakes the active objects.
    static void build(World& world, const SceneDesc& scene, std::vector<std::string>& errors);
    // Builds a copy of one described object under parent. Paths starting "~/" resolve inside
    // the copy.
    static Object* instantiate(World& world, const ObjectDesc& desc, Object* parent, std::vector<std::string>& errors);
};

}  // namespace plat
