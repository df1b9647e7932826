/*
 * Turns one JSON value into a C++ field, choosing the conversion at compile time from the field's
 * type. Lists recurse into readField for each element, references go through a FieldResolver to an
 * object and then to one of its components, and a type can supply its own static readScene. A
 * failure returns false with err set, which the caller passes up unchanged.
 */
#pragma once
// How scene data becomes field values: numbers, texts, vectors, colours, and references written
// as object paths ("/Canvas/Home/Play", or "~/Cell" inside a template copy, "$Piece" for a template).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/vec.h"

namespace plat {

class Object;
class Component;

// Supplies the meaning of object paths, so that readField needs no knowledge of the scene being
// loaded.
class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    // Null with an error text when the path names nothing.
    virtual Object* resolveObject(const std::string& path, std::string& err) = 0;
};

// These traits let readField recognise a Ref or a vector and name the type inside it.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

bool readFloats(const nlohmann::json& j, float* out, int n, std::string& err);
bool readColor(const nlohmann::json& j, Color& out, std::string& err);
// Lets the template below walk an object's components while Object is only forward declared here.
const std::vector<std::unique_ptr<Component>>& componentsOf(const Object* obj);

template <class V>
bool readField(const nlohmann::json& j, V& out, FieldResolver& r, std::string& err) {
    // Must come before the integral case: bool is an integral type too, and would there demand a
    // number and refuse true and false.
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) return err = "expected true or false", false;
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
        if (!j.is_number_integer()) return err = "expected an integer", false;
        out = static_cast<V>(j.get<int>());
    } else if constexpr (std::is_integral_v<V>) {
        if (!j.is_number_integer()) return err = "expected an integer", false;
        out = j.get<V>();
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) return err = "expected a number", false;
        out = j.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) return err = "expected a text", false;
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<V, Vec3>) {
        float f[3] = {0, 0, 0};
        // Two numbers are enough for a Vec3, z staying 0: [3, 4] gives (3, 4, 0). Anything else is
        // checked against three, so the error text asks for three.
        if (!readFloats(j, f, j.is_array() && j.size() == 2 ? 2 : 3, err)) return false;
        out = {f[0], f[1], f[2]};
    } else if constexpr (std::is_same_v<V, Vec2>) {
        float f[2] = {0, 0};
        if (!readFloats(j, f, 2, err)) return false;
        out = {f[0], f[1]};
    } else if constexpr (std::is_same_v<V, Color>) {
        return readColor(j, out, err);
    } else if constexpr (IsRef<V>::value) {
        using T = typename IsRef<V>::Target;
        // An explicit null clears the reference and counts as success, unlike a path that names
        // nothing.
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return err = "expected an object path", false;
        Object* o = r.resolveObject(j.get<std::string>(), err);
        if (!o) return false;
        if constexpr (std::is_same_v<T, Object>) {
            out = Ref<Object>(o);
        } else {
            T* c = nullptr;
            // Takes the first component that casts to T, so a field typed as a base class accepts
            // a derived component, and list order decides between several matches.
            for (const auto& each : componentsOf(o))
                if ((c = dynamic_cast<T*>(each.get()))) break;
            if (!c) return err = "object " + j.get<std::string>() + " has no component of the field's type", false;
            out = Ref<T>(c);
        }
    } else if constexpr (IsVector<V>::value) {
        if (!j.is_array()) return err = "expected a list", false;
        // Old contents go before the elements are read, so a failure midway leaves only the
        // elements that preceded the bad one.
        out.clear();
        for (const auto& e : j) {
            // Each element is read into a fresh local, which also works for a vector of bool,
            // whose elements cannot bind to a plain reference.
            typename IsVector<V>::Element v{};
            if (!readField(e, v, r, err)) return false;
            out.push_back(std::move(v));
        }
    } else if constexpr (requires { V::readScene(j, out, r, err); }) {
        return V::readScene(j, out, r, err);
    } else {
        // The condition depends on V, so it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(V) == 0, "field type not supported by the scene loader");
    }
    return true;
}

}  // namespace plat
