#pragma once
// The scene as data: an object tree parsed from assets/scene/*.json, kept so that reloads and
// template copies build objects the same way every time.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/vec.h"

namespace plat {

struct ComponentDesc {
    std::string type;
    nlohmann::json fields;  // an object: field name -> value
};

struct ObjectDesc {
    std::string name;
    bool active = true;
    Vec3 position;
    Vec3 scale = Vec3::one();
    Vec3 rotation;
    std::vector<ComponentDesc> components;
    std::vector<std::unique_ptr<ObjectDesc>> children;
    std::string sourcePath;  // "/Root/Child" in the file, for error messages
};

struct SceneDesc {
    std::vector<std::unique_ptr<ObjectDesc>> roots;
};

}  // namespace plat
