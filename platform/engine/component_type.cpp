/*
 * Keeps the registered component types and creates components from them by name. Lookups are
 * linear and return pointers into storage the registry or type owns.
 */
#include "platform/engine/component_type.h"

#include "platform/engine/component.h"

namespace plat {

const FieldDesc* ComponentType::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationDesc* ComponentType::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::insert(std::unique_ptr<ComponentType> t) {
    for (auto& existing : types_)
        if (existing->name == t->name) {
            // Registering a name again destroys the old description, so pointers obtained from it,
            // including type_ in live components, dangle. Register before creating components.
            existing = std::move(t);
            return;
        }
    types_.push_back(std::move(t));
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const ComponentType* t = find(name);
    if (!t) return nullptr;
    auto c = t->create();
    // Set after construction, so type() is still null inside the component's constructor and
    // operations cannot be called by name there.
    c->type_ = t;
    return c;
}

}  // namespace plat
