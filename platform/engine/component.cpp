/*
 * Forwards routines and delayed calls to the world of the owning object, and wraps the life-cycle
 * hooks in flags so that Awake, Start and OnDestroy each run at most once. The forwarding methods
 * dereference object_ unchecked, so the component must be attached first.
 */
#include "platform/engine/component.h"

#include "platform/engine/component_type.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace plat {

Transform& Component::transform() const { return object_->transform; }

bool Component::isActiveAndEnabled() const {
    return enabled && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::StartCoroutine(Routine routine) { object_->world()->startRoutine(this, std::move(routine)); }
void Component::StopAllCoroutines() { object_->world()->stopRoutines(this); }

void Component::Invoke(std::string_view operation, float seconds) { object_->world()->invoke(this, operation, seconds); }
void Component::CancelInvoke(std::string_view operation) { object_->world()->cancelInvoke(this, operation, false); }
void Component::CancelInvoke() { object_->world()->cancelInvoke(this, {}, true); }
bool Component::IsInvoking(std::string_view operation) const {
    return object_->world()->isInvoking(this, operation);
}

bool Component::CallOperation(std::string_view operation) {
    // A component made outside the registry has no type_, so every name is reported as not found.
    const OperationDesc* op = type_ ? type_->operation(operation) : nullptr;
    if (!op) return false;
    op->call(*this);
    return true;
}

void Component::CallAwake() {
    if (awoken_ || destroyed_) return;
    // Set before the hook runs, so a nested CallAwake from inside it returns at once.
    awoken_ = true;
    Awake();
}

void Component::CallStart() {
    if (started_ || destroyed_) return;
    started_ = true;
    Start();
}

void Component::CallDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // A component that never awoke gets no OnDestroy. The token dies only after the hook, which
    // therefore still sees it alive.
    if (awoken_) OnDestroy();
    token_->alive = false;
}

}  // namespace plat
