#pragma once
// Behaviour attached to a scene object. The engine calls the public entry points; subclasses
// override the protected hooks, so no subclass has to remember to call its parent.
#include <string_view>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace plat {

class Object;
class Transform;
struct ComponentType;

class Component {
public:
    virtual ~Component() = default;

    Object* gameObject() const { return object_; }
    Transform& transform() const;
    bool enabled = true;
    bool isActiveAndEnabled() const;

    // Routines run their first step now, inside this call, and die with the component.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Calls the named operation of this component after the given seconds of frame time.
    void Invoke(std::string_view operation, float seconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;
    // Runs a named operation now; false when the type has none by that name.
    bool CallOperation(std::string_view operation);

    const LifeTokenPtr& lifeToken() const { return token_; }
    const ComponentType* type() const { return type_; }

    // Entry points called by the engine.
    void CallAwake();
    void CallStart();
    void CallUpdate() { Update(); }
    void CallFocus(bool focus) { OnApplicationFocus(focus); }
    void CallPause(bool paused) { OnApplicationPause(paused); }
    void CallQuit() { OnApplicationQuit(); }
    void CallDestroy();
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    // The application is about to end (window closed, quit key, a terminating signal): the last
    // chance to write what must survive.
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class World;
    friend class ComponentRegistry;
    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    LifeTokenPtr token_ = std::make_shared<LifeToken>();
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace plat
