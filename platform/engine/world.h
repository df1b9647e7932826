#pragma once
// The scene and its frame loop. One frame, in this order:
//   1 events (touch items and buttons deliver their messages), then the main thread's fixed
//     point: the platform services' answers and calls posted from other threads (MainThread)
//   2 Start of new components   3 Update
//   4 routines waiting for a frame, seconds or a condition; then due delayed calls
//   5 tweens   6 render   7 routines waiting for the end of the frame   8 destruction, scene reload
// Every pass walks only the entries that existed when it began; removal is mark-then-sweep.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"

namespace plat {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running (the last one made); game code reaches the engine through it.
    static World* current();

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Copies an object built from scene data (a template or any loaded object), with its
    // components, fields and children, then wakes the copy if it is active.
    Object* Instantiate(Object* original, Object* parent = nullptr);
    // Deferred: the object leaves at the end of the frame; references then read as null.
    void Destroy(Object* obj);
    void Destroy(Component* c);
    void DontDestroyOnLoad(Object* obj);

    // First active object with that name (like a scene-wide search by name).
    Object* Find(std::string_view name) const;
    // The same among hidden objects too (not those already being destroyed).
    Object* FindIncludingInactive(std::string_view name) const;
    // "/Root/Child/Grandchild"; finds inactive objects too.
    Object* FindPath(std::string_view path) const;
    const std::vector<Object*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // A reload destroys every object not marked to survive and builds the scene again from its
    // description, at the end of the frame.
    void LoadScene(int index);
    int sceneIndex() const { return sceneIndex_; }
    void setSceneBuilder(std::function<void(World&, int)> builder) { sceneBuilder_ = std::move(builder); }
    void buildScene(int index);

    // Runs one frame of the given length.
    void runFrame(std::int64_t dtNs);
    // The two phases the frame loop above supplies: delivering the backend's events, first in the
    // frame, and drawing, after the tweens have moved.
    std::function<void()> onEvents;
    std::function<void()> onRender;

    TweenSystem& tweens() { return tweens_; }

    // The game time (Time::timeNs) by which the world next needs a frame, asked after a frame:
    // at most the current time when the next frame is needed as soon as it is due (a routine
    // waiting for a frame, a running tween, a component about to start, a call posted from
    // another thread, anything that asked FrameDemand for every frame); otherwise the earliest
    // routine waiting for seconds, delayed call, stepped tween or FrameDemand time;
    // FrameDemand::kNever when nothing is waiting. Forgets what FrameDemand was asked.
    std::int64_t nextFrameNs();

    // Used by components.
    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(Component* owner);
    void invoke(Component* owner, std::string_view op, float seconds);
    void cancelInvoke(Component* owner, std::string_view op, bool all);
    bool isInvoking(const Component* owner, std::string_view op) const;
    void componentAdded(Component* c);
    void wake(Object* obj);
    void broadcastFocus(bool focus);
    void broadcastPause(bool paused);
    void broadcastQuit();
    std::size_t routineCount() const;
    bool inEndOfFrame() const { return inEndOfFrame_; }
    // While building objects from data, Awake waits until every field of every new object is
    // bound; the builder then wakes the new roots.
    void suspendWake() { ++wakeSuspended_; }
    void resumeWake() { --wakeSuspended_; }
    bool wakeSuspended() const { return wakeSuspended_ > 0; }

private:
    friend class Object;
    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner;
        LifeTokenPtr ownerToken;
        bool stopped;
    };
    struct Delayed {
        Component* owner;
        LifeTokenPtr ownerToken;
        std::string op;
        std::int64_t dueNs;
        std::int64_t addedFrame;
        bool cancelled;
    };
    void resumeRoutines(bool endOfFrame);
    bool due(const RoutineState& s, bool endOfFrame) const;
    void compactRoutines();
    void runDelayedCalls();
    void sweepDestroyed();
    void destroyNow(Object* obj);
    void collectSubtree(Object* obj, std::vector<Object*>& out);
    void unlinkRoot(Object* obj);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updatables_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    int wakeSuspended_ = 0;
    std::vector<RoutineSlot> routines_;
    std::vector<Delayed> delayed_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Object*> scratch_;
    TweenSystem tweens_;
    std::function<void(World&, int)> sceneBuilder_;
    int sceneIndex_ = 0;
    int pendingReload_ = -1;
    bool inEndOfFrame_ = false;
};

}  // namespace plat
