#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneProvider.h"
#include "engine/core/Time.h"

namespace engine {

// The frame loop and the scene: owns the objects (through its registry), the clock, the
// routines and the engine systems, and runs one frame in the fixed order of FramePhase.
// One runtime is current at a time (Runtime::current()), which is how weak references
// and static-style game helpers reach it.
class Runtime {
    friend class Component;  // a component whose update is the empty default leaves the list

public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool hasCurrent();

    ObjectRegistry& registry() { return registry_; }
    const ObjectRegistry& registry() const { return registry_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0.f ? 0.f : scale; }
    float timeScale() const { return time_.timeScale; }

    // --- Objects -------------------------------------------------------------------
    // A new object, active, as the last child of parent (or the last root).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject* get(ObjectHandle h) const { return registry_.get(h); }

    // Template building: while a build is open, activation hooks wait; closing it runs
    // onCreate and onEnable over the new tree in tree order.
    void beginBuild();
    void endBuild(GameObject& root);
    // Closes a build of several trees (a scene's roots), activating them in order.
    void endBuild(const std::vector<ObjectHandle>& roots);
    bool building() const { return buildDepth_ > 0; }

    // Destroys at the flush of the frame in which `delay` scaled seconds have passed; of
    // several requests the earliest wins. Children go with their parent.
    void destroy(GameObject& object, float delay = 0.f);
    void destroy(ObjectHandle handle, float delay = 0.f);
    // Destroys at once: hooks run now and handles read empty on return.
    void destroyNow(GameObject& object);
    // Removes one component at the flush.
    void destroyComponent(Component& component);

    // Active objects only. A name with '/' is a path from a root ("/UICanvas/Panel" or
    // "UICanvas/Panel"); otherwise the first active object with that name, tree order.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (ObjectHandle h : roots_)
            if (GameObject* r = registry_.get(h))
                if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (ObjectHandle h : roots_)
            if (GameObject* r = registry_.get(h)) {
                auto part = r->getComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
        return out;
    }
    const std::vector<ObjectHandle>& roots() const { return roots_; }

    // --- Frame ---------------------------------------------------------------------
    // Runs one frame of `realSeconds` (capped at 1/3 s, scaled by the time scale).
    void frame(float realSeconds);
    // The app's pause notice: "paused" to every live component now; "not paused" too.
    void setAppPaused(bool paused);

    // --- Systems -------------------------------------------------------------------
    template <typename T, typename... Args>
    T& addSystem(std::initializer_list<FramePhase> phases, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        registerSystem(std::move(owned), phases);
        return ref;
    }
    template <typename T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- Scenes --------------------------------------------------------------------
    void setSceneProvider(SceneProvider* provider) { sceneProvider_ = provider; }
    SceneProvider* sceneProvider() const { return sceneProvider_; }
    // Switches at this frame's flush: the old scene's objects (all but the kept ones)
    // are destroyed, then the new scene is built.
    std::shared_ptr<SceneLoad> loadScene(const std::string& name);
    // Reads the scene on the next frame and switches on the frame after.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Builds a scene at once (start-up, tests): same as a switch, outside the frame.
    bool openScene(const std::string& name);

    // --- Routines (Component::startRoutine is the usual way in) ---------------------
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(Component& owner);
    // Stops every routine of every component.
    void stopAllRoutines();
    size_t runningRoutineCount() const;

    // Used by the object model; not for game code.
    void componentBecameActive(Component& c);
    void componentBecameInactive(Component& c);
    void registerRoot(GameObject& object);
    void unregisterRoot(GameObject& object);
    bool startChildRoutine(Routine::Handle parent, Routine::Handle child);

private:
    struct RoutineEntry {
        unsigned long long id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        unsigned long long parentId = 0;  // the routine awaiting this one
        unsigned long long childId = 0;   // the routine this one awaits
        long long waitFrame = 0;          // the frame in which the current wait began
        double waitUntilTime = 0.0;       // for timed waits, on the matching clock
        bool cancelled = false;
        bool running = false;
    };

    void registerSystem(std::unique_ptr<FrameSystem> system, std::initializer_list<FramePhase> phases);
    void runPhase(FramePhase phase);
    void runUpdates();
    void runRoutines(bool endOfFrame);
    void resumeEntry(unsigned long long id);
    void armWait(RoutineEntry& e);
    bool waitDue(const RoutineEntry& e, bool endOfFrame) const;
    void cancelEntry(unsigned long long id);
    void flush();
    void runSceneSwitch();
    void destroySubtreeHooks(GameObject& object);
    void releaseSubtree(GameObject& object);
    void activateTree(GameObject& object);
    void removeFromUpdates(Component& c);
    void scrubPending(Component& c);
    void sendPauseNotice(GameObject& object, bool paused);

    ObjectRegistry registry_;
    Time time_;
    std::vector<ObjectHandle> roots_;
    int buildDepth_ = 0;

    std::vector<Component*> updates_;       // started, live components, in start order
    bool updatesDirty_ = false;
    std::vector<Component*> pendingStart_;  // live but not yet started
    std::vector<ObjectHandle> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;

    std::unordered_map<unsigned long long, RoutineEntry> routines_;
    std::vector<unsigned long long> routineOrder_;  // start order, for a stable resume order
    unsigned long long nextRoutineId_ = 1;

    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<FrameSystem*> phaseSystems_[10];

    SceneProvider* sceneProvider_ = nullptr;
    std::string sceneName_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    std::shared_ptr<PreparedScene> pendingPrepared_;
    bool pendingLoadAsync_ = false;
    long long pendingLoadFrame_ = 0;
};

}  // namespace engine
