/*
 * Keeps the scene tree's links, activation and component ownership in step. An object owns its
 * components but holds bare pointers to its parent and children, and one without a parent is
 * listed among the world's roots instead. Switching on and reparenting both lead to
 * propagateActivation, which wakes components that have not woken yet.
 */
#include "platform/engine/object.h"

#include "platform/engine/component_type.h"
#include "platform/engine/world.h"

namespace plat {

Object::Object(World* world, std::string n) : name(std::move(n)), world_(world) {}

// Refs share the token, so it outlives the object and turns their get() to null.
Object::~Object() { token_->alive = false; }

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // Under an inactive ancestor only the flag changes; the ancestor's own activation reaches this
    // object later.
    if (on && activeInHierarchy()) propagateActivation();
}

// Components wake the first time their object is active in the hierarchy.
void Object::propagateActivation() {
    if (destroyRequested_ || world_->wakeSuspended()) return;
    // Indexes instead of iterators: an Awake that adds a component may reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->awoken_) components_[i]->CallAwake();
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->propagateActivation();
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // Read before relinking, while the old parent still defines the world values.
    Vec3 worldPos = transform.position();
    Vec3 worldScale = transform.lossyScale();
    float worldAngle = transform.worldAngleZ();
    if (parent_) {
        auto& sib = parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (*it == this) {
                sib.erase(it);
                break;
            }
    } else {
        world_->unlinkRoot(this);
    }
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        world_->roots_.push_back(this);
    if (worldPositionStays) {
        transform.setPosition(worldPos);
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3::one();
        // World scale 2 under a parent scale of 4 gives a local 0.5; a parent scale of 0 gives 0
        // instead of a division by zero.
        transform.localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0};
        float pa = parent_ ? parent_->transform.worldAngleZ() : 0;
        transform.localEulerAngles.z = worldAngle - pa;
    }
    if (activeInHierarchy()) propagateActivation();
}

// Empty steps are skipped, so "A//B" equals "A/B" and an empty path gives this object. The first
// live child of a name is taken without backtracking: a second "A" is not tried when the first has
// no "B".
Object* Object::FindChild(std::string_view p) const {
    const Object* cur = this;
    while (!p.empty()) {
        std::size_t slash = p.find('/');
        std::string_view step = p.substr(0, slash);
        p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        if (step.empty()) continue;
        const Object* next = nullptr;
        for (const Object* c : cur->children_)
            if (c->name == step && !c->destroyRequested_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

std::string Object::path() const {
    std::string p = "/" + name;
    for (const Object* o = parent_; o; o = o->parent_) p = "/" + o->name + p;
    return p;
}

Component* Object::AddComponentByName(std::string_view typeName) {
    auto c = ComponentRegistry::instance().create(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    attachComponent(std::move(c));
    return raw;
}

void Object::attachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // typeid of the dereferenced pointer gives the concrete class, which is what the registry is
    // asked for.
    if (!raw->type_) raw->type_ = ComponentRegistry::instance().find(std::type_index(typeid(*raw)));
    components_.push_back(std::move(c));
    world_->componentAdded(raw);
}

const std::vector<std::unique_ptr<Component>>& componentsOf(const Object* obj) { return obj->components(); }

}  // namespace plat
