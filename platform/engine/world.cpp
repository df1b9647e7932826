/*
 * Owns the objects of the running scene and drives them through one fixed sequence of phases per
 * frame. Objects belong to objects_; the root, child, update and start lists hold bare pointers
 * into it, so they must be purged before anything is freed. Calls made during a frame therefore
 * mark or queue: stopped routines, cancelled calls, destroyed objects and scene loads are settled
 * at set points, with freeing left to sweepDestroyed after the end-of-frame routines. Between
 * frames, nextFrameNs looks over the same lists to tell how long the caller may wait.
 */
#include "platform/engine/world.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/frame_demand.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/time.h"

namespace plat {

namespace {
// Set by the constructor and again by each runFrame, so with several worlds it names the one
// created or run last.
World* gCurrent = nullptr;
}

namespace detail {
std::int64_t currentFrame() { return Time::frameCount; }
std::int64_t currentTimeNs() { return Time::timeNs; }
bool inEndOfFramePhase() { return gCurrent && gCurrent->inEndOfFrame(); }
}  // namespace detail

World::World() {
    gCurrent = this;
    routines_.reserve(64);
    delayed_.reserve(32);
    pendingStart_.reserve(256);
    updatables_.reserve(512);
}

// Coroutine frames go first, because destroying one runs the destructors of its locals, which may
// still refer to components.
World::~World() {
    for (auto& slot : routines_)
        if (slot.handle) slot.handle.destroy();
    routines_.clear();
    tweens_.clear();
    // Components see OnDestroy while every object still exists, children after parents.
    for (auto& o : objects_)
        for (auto& c : o->components_) c->CallDestroy();
    objects_.clear();
    // Another world may have become current since; its pointer must stay.
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }

// The new object is linked under its parent or into roots_, never both; sweepDestroyed relies on
// this to unlink it from the right list.
Object* World::CreateObject(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(this, std::move(name));
    Object* o = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    return o;
}

// The component joins both lists even while its object is inactive; the frame loop checks its
// state on each pass. While waking is suspended, Awake is left to a later wake on the finished
// object.
void World::componentAdded(Component* c) {
    pendingStart_.push_back(c);
    updatables_.push_back(c);
    if (wakeSuspended_ == 0 && c->gameObject()->activeInHierarchy()) c->CallAwake();
}

void World::wake(Object* obj) {
    if (obj->activeInHierarchy()) obj->propagateActivation();
}

// The whole subtree is marked at once, so the Find methods skip it from now on, but only the top
// is queued: the sweep collects the children again. A second call on any marked object does
// nothing.
void World::Destroy(Object* obj) {
    if (!obj || obj->destroyRequested_) return;
    scratch_.clear();
    collectSubtree(obj, scratch_);
    for (Object* o : scratch_) o->destroyRequested_ = true;
    destroyQueue_.push_back(obj);
}

// Only queued here; OnDestroy and removal from the object wait for the sweep.
void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    componentDestroyQueue_.push_back(c);
}

// The flag goes on the root, since a reload tests only the roots. obj must not be null.
void World::DontDestroyOnLoad(Object* obj) {
    while (obj->parent_) obj = obj->parent_;
    obj->dontDestroyOnLoad_ = true;
}

void World::collectSubtree(Object* obj, std::vector<Object*>& out) {
    out.push_back(obj);
    for (Object* c : obj->children_) collectSubtree(c, out);
}

void World::unlinkRoot(Object* obj) {
    auto it = std::find(roots_.begin(), roots_.end(), obj);
    if (it != roots_.end()) roots_.erase(it);
}

// Searches in creation order, so the oldest active object wins when names repeat.
Object* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyRequested_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Object* World::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyRequested_ && o->name == name) return o.get();
    return nullptr;
}

// For "/A/B/C" the root name is "A" and "B/C" goes to FindChild. Roots may share a name, so a
// failed search under one moves on to the next. A path without the leading slash finds nothing.
Object* World::FindPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name != rootName || r->destroyRequested_) continue;
        if (slash == std::string_view::npos) return r;
        if (Object* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* World::Instantiate(Object* original, Object* parent) {
    if (!original || !original->desc()) {
        Log::Error("Instantiate: " + (original ? original->path() : std::string("null")) + " was not built from scene data");
        return nullptr;
    }
    std::vector<std::string> errors;
    // Waking is held back until the transform and active flag are copied, so Awake sees the final
    // state of the copy instead of the loaded one. The resume must come before wake.
    suspendWake();
    Object* copy = SceneLoader::instantiate(*this, *original->desc(), parent, errors);
    // A copy starts from the original as it is now, not as it was loaded.
    copy->transform.localPosition = original->transform.localPosition;
    copy->transform.localScale = original->transform.localScale;
    copy->transform.localEulerAngles = original->transform.localEulerAngles;
    copy->SetActive(original->activeSelf());
    resumeWake();
    wake(copy);
    // Binding errors are logged, but the copy is still returned.
    for (const auto& e : errors) Log::Error("Instantiate: " + e);
    return copy;
}

// Only records the request; the switch happens at the end of runFrame. A later call in the same
// frame replaces the earlier one, and a negative index means no request.
void World::LoadScene(int index) { pendingReload_ = index; }

void World::buildScene(int index) {
    sceneIndex_ = index;
    if (sceneBuilder_) sceneBuilder_(*this, index);
}

// ---- routines and delayed calls ------------------------------------------------------------

void World::startRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().state.wait = WaitKind::None;
    // The first step runs inside this call, up to the first suspension. A routine that finishes
    // there is freed at once and never enters the list.
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({h, owner, owner->lifeToken(), false});
}

void World::stopRoutines(Component* owner) {
    // A routine may stop its own component's routines while it runs, so handles are only
    // marked here and destroyed when no step of theirs is on the stack.
    for (auto& slot : routines_)
        if (slot.owner == owner) slot.stopped = true;
}

std::size_t World::routineCount() const {
    std::size_t n = 0;
    // Matches the test in resumeRoutines, so marked slots that are not yet compacted do not count.
    for (const auto& slot : routines_)
        if (!slot.stopped && slot.handle && slot.ownerToken->alive) ++n;
    return n;
}

bool World::due(const RoutineState& s, bool endOfFrame) const {
    const std::int64_t frame = Time::frameCount;
    switch (s.wait) {
        case WaitKind::EndOfFrame:
            // Suspended during Update of frame 5, it resumes at the end of frame 5; suspended in
            // the end-of-frame pass itself, it waits for the end of frame 6. Without the second
            // test it could run twice in one frame.
            return endOfFrame && (s.suspendedFrame < frame || !s.suspendedInEndOfFrame);
        case WaitKind::NextFrame:
            return !endOfFrame && s.suspendedFrame < frame;
        case WaitKind::Seconds:
            // The frame test makes even a zero wait last until the next frame.
            return !endOfFrame && s.suspendedFrame < frame && Time::timeNs >= s.deadlineNs;
        case WaitKind::Until:
            // The condition is called last, so it is not evaluated in the frame that suspended it.
            return !endOfFrame && s.suspendedFrame < frame && s.untilCall(s.untilObject);
        case WaitKind::None:
            return false;
    }
    return false;
}

void World::resumeRoutines(bool endOfFrame) {
    // Routines started by a resumed step land past n and wait for a later pass.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& slot = routines_[i];
        if (!slot.handle || slot.stopped || !slot.ownerToken->alive) continue;
        // Switching an object off stops its routines for good.
        if (!slot.owner->gameObject()->activeInHierarchy()) {
            slot.stopped = true;
            continue;
        }
        if (!due(slot.handle.promise().state, endOfFrame)) continue;
        Routine::Handle h = slot.handle;
        h.resume();
        // The vector may have grown during the step; re-index.
        if (h.done()) {
            routines_[i].stopped = true;
        }
    }
    compactRoutines();
}

// Frees the coroutine frames of stopped or ownerless slots and closes the gaps, keeping the order.
// It must run only when no routine step is on the stack, since a running coroutine cannot be
// destroyed.
void World::compactRoutines() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < routines_.size(); ++r) {
        RoutineSlot& slot = routines_[r];
        if (slot.stopped || !slot.ownerToken->alive) {
            if (slot.handle) slot.handle.destroy();
            continue;
        }
        if (w != r) routines_[w] = std::move(slot);
        ++w;
    }
    routines_.resize(w);
}

void World::invoke(Component* owner, std::string_view op, float seconds) {
    // Rounds to whole microseconds before scaling to nanoseconds, which drops the float error:
    // 0.1f is slightly above 0.1, yet gives exactly 100000000. Negative delays count as zero.
    std::int64_t delay = static_cast<std::int64_t>(static_cast<double>(std::max(0.0f, seconds)) * 1e6 + 0.5) * 1000;
    delayed_.push_back({owner, owner->lifeToken(), std::string(op), Time::timeNs + delay, Time::frameCount, false});
}

// Entries are only marked, because runDelayedCalls may be walking the list by index when an
// operation cancels. With all set, op is ignored.
void World::cancelInvoke(Component* owner, std::string_view op, bool all) {
    for (auto& d : delayed_)
        if (d.owner == owner && (all || d.op == op)) d.cancelled = true;
}

// An empty op matches any pending call of the owner. A call being run is already marked, so it
// does not find itself.
bool World::isInvoking(const Component* owner, std::string_view op) const {
    for (const auto& d : delayed_)
        if (!d.cancelled && d.owner == owner && d.ownerToken->alive && (op.empty() || d.op == op)) return true;
    return false;
}

void World::runDelayedCalls() {
    const std::size_t n = delayed_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (delayed_[i].cancelled || !delayed_[i].ownerToken->alive) {
            delayed_[i].cancelled = true;
            continue;
        }
        // A call added in this frame waits for the next one even with no delay, so an operation
        // that invokes itself cannot loop within a frame.
        if (delayed_[i].addedFrame >= Time::frameCount || Time::timeNs < delayed_[i].dueNs) continue;
        // Marked before the call, so it runs once. If the owner is inactive when the call falls
        // due, the call is dropped, not postponed.
        delayed_[i].cancelled = true;
        Component* owner = delayed_[i].owner;
        if (!owner->gameObject()->activeInHierarchy()) continue;
        // Copy: the call may invoke again and grow the list.
        const std::string op = delayed_[i].op;
        if (!owner->CallOperation(op)) Log::Warning("Invoke: no operation " + op + " on " + owner->gameObject()->path());
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.cancelled; }),
                   delayed_.end());
}

// Returns the earliest time at which a frame has work, or now when one is needed at once. With now
// at 2 s, a routine due at 2.5 s and a delayed call at 2.2 s, the result is at most 2.2 s. The
// work lists themselves are only read.
std::int64_t World::nextFrameNs() {
    const std::int64_t now = Time::timeNs;
    std::int64_t next = FrameDemand::take();
    if (next <= now || pendingReload_ >= 0 || !destroyQueue_.empty() || MainThread::pending()) return now;
    // Components waiting on an inactive object do not ask for a frame; one that could get its
    // Start does.
    for (const Component* c : pendingStart_)
        if (c && !c->destroyed_ && c->awoken_ && c->isActiveAndEnabled()) return now;
    for (const RoutineSlot& slot : routines_) {
        if (!slot.handle || slot.stopped || !slot.ownerToken->alive) continue;
        const RoutineState& st = slot.handle.promise().state;
        // A deadline already passed is raised to now, so the result never lies in the past.
        if (st.wait == WaitKind::Seconds) next = std::min(next, std::max(now, st.deadlineNs));
        else if (st.wait != WaitKind::None) return now;
    }
    for (const Delayed& d : delayed_)
        if (!d.cancelled && d.ownerToken->alive) next = std::min(next, std::max(now, d.dueNs));
    const float tween = tweens_.secondsToNextChange();
    if (tween <= 0) return now;
    // The bound keeps infinity, which means no running tween, out of the integer conversion, where
    // it would be undefined.
    if (tween < 1.0e6f) next = std::min(next, now + static_cast<std::int64_t>(static_cast<double>(tween) * 1e9));
    return next;
}

// ---- the frame -------------------------------------------------------------------------------

void World::runFrame(std::int64_t dtNs) {
    gCurrent = this;
    // Time is summed in integer nanoseconds and the seconds are derived from it, so rounding does
    // not build up over frames.
    Time::timeNs += dtNs;
    Time::frameCount += 1;
    Time::deltaTime = static_cast<float>(static_cast<double>(dtNs) * 1e-9);
    Time::time = static_cast<double>(Time::timeNs) * 1e-9;

    // 1 events
    if (onEvents) onEvents();
    MainThread::drain();

    // 2 Start, for components whose object is active; the rest wait for their object.
    {
        // A component added by a Start lands past n and gets its own Start next frame.
        const std::size_t n = pendingStart_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = pendingStart_[i];
            if (!c) continue;
            if (c->destroyed_) {
                pendingStart_[i] = nullptr;
                continue;
            }
            if (c->awoken_ && c->isActiveAndEnabled()) {
                // The slot is cleared before the call and erased after the loop, so the indices
                // hold while Start appends to the list.
                pendingStart_[i] = nullptr;
                c->CallStart();
            }
        }
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
    }

    // 3 Update
    {
        const std::size_t n = updatables_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = updatables_[i];
            // A component still waiting for Start gets no Update. Entries leave this list only in
            // the sweep at the end of the frame, so the pointers hold throughout the loop.
            if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->CallUpdate();
        }
    }

    // 4 routines, then delayed calls
    resumeRoutines(false);
    runDelayedCalls();

    // 5 tweens
    tweens_.step(Time::deltaTime);

    // 6 render
    if (onRender) onRender();

    // 7 end of frame
    inEndOfFrame_ = true;
    resumeRoutines(true);
    inEndOfFrame_ = false;

    // 8 destruction and reload
    sweepDestroyed();
    if (pendingReload_ >= 0) {
        int index = pendingReload_;
        // Cleared before the build, so a LoadScene call made while building is kept for the next
        // frame.
        pendingReload_ = -1;
        // Destroy only queues, so roots_ does not change under this loop. The sweep then removes
        // the old scene before the new one is built.
        for (Object* r : roots_)
            if (!r->dontDestroyOnLoad_) Destroy(r);
        sweepDestroyed();
        buildScene(index);
    }
}

void World::sweepDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // OnDestroy may destroy more; keep going until the queues are empty.
    bool any = false;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        // Taking the queue into a local lets an OnDestroy queue further components without
        // disturbing the vector being walked.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) c->CallDestroy();
        std::vector<Object*> objs;
        objs.swap(destroyQueue_);
        for (Object* obj : objs) {
            scratch_.clear();
            collectSubtree(obj, scratch_);
            for (Object* o : scratch_) {
                for (auto& c : o->components_) c->CallDestroy();
                o->token_->alive = false;
            }
            if (obj->parent_) {
                auto& sib = obj->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
                obj->parent_ = nullptr;
            } else {
                unlinkRoot(obj);
            }
        }
        any = true;
    }
    if (!any) return;
    // Components destroyed on their own leave their object.
    for (auto& o : objects_) {
        auto& cs = o->components_;
        // Components of a dead object are left in place and freed together with it.
        if (!o->token_->alive) continue;
        bool removed = false;
        for (auto& c : cs)
            if (c->destroyed_) removed = true;
        if (removed) {
            std::vector<std::unique_ptr<Component>> keep;
            for (auto& c : cs)
                if (!c->destroyed_) keep.push_back(std::move(c));
                else graveyard_.push_back(std::move(c));
            cs.swap(keep);
        }
    }
    // The tests here and below read destroyed_ from the components themselves, so graveyard_ and
    // objects_ must still hold them. Both are emptied last; freeing earlier would leave these
    // lists reading dead memory.
    updatables_.erase(std::remove_if(updatables_.begin(), updatables_.end(), [](Component* c) { return c->destroyed_; }),
                      updatables_.end());
    for (auto& c : pendingStart_)
        if (c && c->destroyed_) c = nullptr;
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
    compactRoutines();
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return !d.ownerToken->alive; }),
                   delayed_.end());
    tweens_.removeDead();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const std::unique_ptr<Object>& o) { return !o->token_->alive; }),
                   objects_.end());
    graveyard_.clear();
}

// Awake is enough to be told; Start need not have run. Components added by a handler land past n
// and miss this broadcast.
void World::broadcastFocus(bool focus) {
    const std::size_t n = updatables_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->CallFocus(focus);
    }
}

// Inactive and disabled components are not told.
void World::broadcastQuit() {
    const std::size_t n = updatables_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->CallQuit();
    }
}

// Follows the same rules as broadcastFocus, with the paused state passed on.
void World::broadcastPause(bool paused) {
    const std::size_t n = updatables_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->CallPause(paused);
    }
}

}  // namespace plat
