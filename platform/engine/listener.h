#pragma once
// A call bound in scene data: an operation of a component on some object, written as
// "/Path/To/Object:Type.Operation". Buttons and touch items hold lists of them.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/field_value.h"
#include "platform/engine/ref.h"

namespace plat {

struct OperationDesc;

struct Listener {
    Ref<Component> target;
    const OperationDesc* op = nullptr;
    std::string text;  // as written, for messages

    // Calls the operation if its component still exists; false when it does not.
    bool invoke() const;
    static bool readScene(const nlohmann::json& j, Listener& out, FieldResolver& r, std::string& err);
};

}  // namespace plat
