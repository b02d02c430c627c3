#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;

// Base of everything a scene object carries. The runtime calls the hooks below at fixed
// moments; every hook is empty by default.
//
// Lifecycle of one component:
//   onCreate   once, when its object is first active in the hierarchy (at once when it is
//              added to an active object; for templates, after the whole tree is built).
//   onEnable   right after onCreate, and each time it or its object becomes active and
//              enabled again; runs inside the call that activates or instantiates.
//   onStart    once, before its first update, on the first frame after it was enabled;
//              code that configures an object right after instantiating it runs first.
//   update     every frame while active and enabled, after the physics step.
//   onContactBegin / onContactStay, onTriggerBegin / onTriggerStay
//              after each physics step, for colliders on this object or on child colliders
//              whose body is on this object.
//   onAppPause(true) when the app is paused; (false) once right after onStart, and on
//              every resume.
//   onDisable  when it or its object stops being active and enabled, and before onDestroy.
//   onDestroy  once, when the object or the component is destroyed (at the frame's flush,
//              or at once for destroy-now).
// Routines started by a component stop when it is disabled or destroyed.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void update() {}
    virtual void onContactBegin(const Collision&) {}
    virtual void onContactStay(const Collision&) {}
    virtual void onTriggerBegin(const Collision&) {}
    virtual void onTriggerStay(const Collision&) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    // The user's switch; the component runs only while enabled and its object is active.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines: started at once up to their first wait; stopped with the component.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // The registered type name (as in template files), or "" for unregistered types.
    const std::string& typeName() const { return typeName_; }

    // A serial unique over the process: with the object handle it makes a weak reference.
    uint64_t serial() const { return serial_; }
    bool isDestroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class ObjectRegistry;

    GameObject* owner_ = nullptr;
    std::string typeName_;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool created_ = false;      // onCreate ran
    bool live_ = false;         // onEnable ran and onDisable has not since
    bool started_ = false;
    bool startQueued_ = false;  // in the runtime's list of components waiting to start
    bool pausedNoticeSent_ = false;
    bool destroyed_ = false;    // onDestroy ran or is due
    bool destroyRequested_ = false;
    long long enableFrame_ = 0; // frame in which it last became live, for start timing
    int updateSlot_ = -1;       // index in the runtime's update list, -1 when not listed
};

}  // namespace engine
