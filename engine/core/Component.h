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
//
// The default bodies of update and of the four contact hooks note that they ran: the hook
// is not overridden, and the runtime and the physics system leave it out from then on,
// so a scene full of components that never move costs no call per frame or per contact.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void update();
    virtual void onContactBegin(const Collision&) { emptyHooks_ |= kContactBeginHook; }
    virtual void onContactStay(const Collision&) { emptyHooks_ |= kContactStayHook; }
    virtual void onTriggerBegin(const Collision&) { emptyHooks_ |= kTriggerBeginHook; }
    virtual void onTriggerStay(const Collision&) { emptyHooks_ |= kTriggerStayHook; }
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

    // Hooks whose default (empty) body has run on this component.
    enum Hook : uint8_t {
        kUpdateHook = 1,
        kContactBeginHook = 2,
        kContactStayHook = 4,
        kTriggerBeginHook = 8,
        kTriggerStayHook = 16,
    };
    bool hookFoundEmpty(Hook hook) const { return (emptyHooks_ & hook) != 0; }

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
    uint8_t emptyHooks_ = 0;    // Hook bits
};

}  // namespace engine
