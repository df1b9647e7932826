#pragma once
// Scene objects: a name, an active flag, a place in the tree, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace plat {

class Component;
class World;
struct ObjectDesc;

class Object {
public:
    Object(World* world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    Transform transform{this};

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    // Keeps the world position by default, as a reparent in the scene tree does.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    // "A/B/C" below this object; null when any step is missing.
    Object* FindChild(std::string_view path) const;
    std::string path() const;

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* AddComponent();
    Component* AddComponentByName(std::string_view typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World* world() const { return world_; }
    const LifeTokenPtr& lifeToken() const { return token_; }
    bool isDestroyed() const { return destroyRequested_; }
    bool survivesSceneLoad() const { return dontDestroyOnLoad_; }
    // The description this object was built from, so copies can be built the same way.
    const ObjectDesc* desc() const { return desc_; }
    void setDescription(const ObjectDesc* d) { desc_ = d; }

private:
    friend class World;
    friend class SceneLoader;
    void attachComponent(std::unique_ptr<Component> c);
    void propagateActivation();

    World* world_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeTokenPtr token_ = std::make_shared<LifeToken>();
    const ObjectDesc* desc_ = nullptr;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
};

}  // namespace plat

#include "platform/engine/component.h"

namespace plat {
template <class T>
T* Object::AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    attachComponent(std::move(owned));
    return raw;
}
template <class T>
T* Object::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (Object* c : children_)
        if (T* t = c->GetComponentInChildren<T>()) return t;
    return nullptr;
}
}  // namespace plat
