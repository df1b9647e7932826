#pragma once
// Each component type declares, once, its scene-set fields and the operations that buttons,
// touch items and delayed calls may name. The scene loader binds them from data.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/field_value.h"

namespace plat {

class Component;

struct FieldDesc {
    std::string name;
    // Reads the JSON value into the component; on failure fills the error text.
    std::function<bool(Component&, const nlohmann::json&, FieldResolver&, std::string&)> bind;
};

struct OperationDesc {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;
    std::vector<OperationDesc> operations;

    const FieldDesc* field(std::string_view n) const;
    const OperationDesc* operation(std::string_view n) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    // B is T or a base of it, so inherited fields are declared the same way.
    template <class V, class B>
    TypeBuilder& field(const char* name, V B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        t_.fields.push_back({name, [member](Component& c, const nlohmann::json& j, FieldResolver& r, std::string& err) {
                                 return readField(j, static_cast<B&>(static_cast<T&>(c)).*member, r, err);
                             }});
        return *this;
    }
    template <class B>
    TypeBuilder& op(const char* name, void (B::*method)()) {
        static_assert(std::is_base_of_v<B, T>);
        t_.operations.push_back({name, [method](Component& c) { (static_cast<B&>(static_cast<T&>(c)).*method)(); }});
        return *this;
    }

private:
    ComponentType& t_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // T provides `static void Describe(TypeBuilder<T>&)`.
    template <class T>
    void add(const char* name) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->type = typeid(T);
        t->create = [] { return std::unique_ptr<Component>(new T()); };
        TypeBuilder<T> b(*t);
        T::Describe(b);
        insert(std::move(t));
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::unique_ptr<Component> create(std::string_view name) const;

private:
    void insert(std::unique_ptr<ComponentType> t);
    std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace plat
