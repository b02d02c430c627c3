/*
 * Runs the game frame by frame and decides when objects, components, scenes and routines come to
 * life and go away. Each frame advances the clocks, runs system phases, starts and updates
 * components, resumes routines, flushes pending destruction and then renders. Ordinary destroy
 * requests only queue up; flush carries them out and ends with a pending scene switch, while
 * destroyNow acts at once. Hooks may change the very lists being walked, so walks use copies and
 * look handles up again after calling out. Released objects stay in the registry's graveyard until
 * the frame ends, which keeps raw pointers held in these loops readable.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Not owned. The latest runtime constructed takes it over, and a destructor clears it only if it
// still points at that runtime. Ref and Routine reach the registry and the scheduler through it.
Runtime* gCurrent = nullptr;
// Timed waits and delayed destroys are due once their clock has reached the target; the
// tolerance absorbs the rounding of summed 1/60 s frames.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Runtime::Runtime() { gCurrent = this; }

Runtime::~Runtime() {
    // Objects go first: their destroy hooks may still need the systems.
    auto roots = roots_;
    // Works on a copy because destroyNow edits roots_. The handle lookup skips roots that an
    // earlier root's hooks already destroyed.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* r = registry_.get(*it)) destroyNow(*r);
    // Routines still registered after the objects are gone hold coroutine frames that nothing else
    // will free.
    for (auto& [id, e] : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    registry_.clearGraveyard();
    // The phase lists hold raw pointers into systems_, so they are emptied before their owners.
    // The graveyard went earlier still, so destructors of buried objects run while the systems
    // exist.
    for (auto& list : phaseSystems_) list.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

// The assert vanishes when NDEBUG is defined, so callers that may run without a runtime must ask
// hasCurrent first.
Runtime& Runtime::current() {
    assert(gCurrent && "no runtime exists");
    return *gCurrent;
}

bool Runtime::hasCurrent() { return gCurrent != nullptr; }

// --- Objects -------------------------------------------------------------------------

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
    GameObject& obj = registry_.create(*this, std::move(name));
    if (parent) {
        obj.parent_ = parent->handle();
        parent->children_.push_back(obj.handle());
        obj.refreshActive(parent->activeInHierarchy());
    } else {
        registerRoot(obj);
        obj.refreshActive(true);
    }
    return obj;
}

void Runtime::registerRoot(GameObject& object) { roots_.push_back(object.handle()); }

void Runtime::unregisterRoot(GameObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object.handle()), roots_.end());
}

// Builds nest by depth, and activation waits for the outermost end. With two begins, the first
// endBuild brings the depth to 1 and activates nothing; the second brings it to 0 and activates
// the tree passed to that call.
void Runtime::beginBuild() { ++buildDepth_; }

void Runtime::endBuild(GameObject& root) {
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ == 0) activateTree(root);
}

void Runtime::endBuild(const std::vector<ObjectHandle>& roots) {
    if (buildDepth_ > 0) --buildDepth_;
    if (buildDepth_ != 0) return;
    for (ObjectHandle h : roots)
        if (GameObject* r = registry_.get(h)) activateTree(*r);
}

// Activates parents before children. The component pointers are copied because onCreate or
// onEnable may add components and reallocate components_; ones added meanwhile are not visited by
// this loop. If a hook destroys the object, the rest of its subtree is abandoned.
void Runtime::activateTree(GameObject& object) {
    ObjectHandle h = object.handle();
    if (object.activeInHierarchy()) {
        std::vector<Component*> list;
        for (auto& c : object.components_) list.push_back(c.get());
        for (Component* c : list) {
            if (!registry_.get(h)) return;  // a hook destroyed the object
            if (!c->destroyed_ && object.activeInHierarchy()) componentBecameActive(*c);
        }
    }
    if (!registry_.get(h)) return;
    auto kids = object.children_;
    for (ObjectHandle k : kids)
        if (GameObject* c = registry_.get(k)) activateTree(*c);
}

// Takes a component through onCreate once, then onEnable, then into the start queue or the update
// list. Each flag is set before its hook runs, so a nested call cannot fire the same hook twice.
// onCreate runs even for a disabled component; the check after it then stops the rest.
void Runtime::componentBecameActive(Component& c) {
    if (c.destroyed_ || !c.owner_) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    if (c.live_ || !c.isActiveAndEnabled()) return;
    c.live_ = true;
    // runUpdates starts a component only when this is below the current frame: one enabled during
    // frame 10 gets onStart in frame 11 at the earliest.
    c.enableFrame_ = time_.frameCount;
    c.onEnable();
    if (!c.live_) return;  // onEnable disabled it again
    // A component enabled again after its first start skips onStart and goes straight back to
    // updating. A negative updateSlot_ means it is not in updates_, which prevents a double entry.
    if (c.started_) {
        if (c.updateSlot_ < 0 && !c.hookFoundEmpty(Component::kUpdateHook)) {
            c.updateSlot_ = static_cast<int>(updates_.size());
            updates_.push_back(&c);
        }
    } else if (!c.startQueued_) {
        // A flag, not a search of the list: a level places hundreds of components at once.
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Runtime::componentBecameInactive(Component& c) {
    if (!c.live_) return;
    // Cleared before onDisable, so disabling again from inside the hook returns at once. A queued
    // start is left in pendingStart_, where runUpdates deals with it.
    c.live_ = false;
    stopRoutinesOf(c);
    removeFromUpdates(c);
    c.onDisable();
}

// Empties the slot instead of erasing it, because this can be called from inside the update loop.
// If A in [A, B, C] disables itself, the list becomes [null, B, C] and B is still found at index
// 1; erasing would shift B to 0 and skip it. runUpdates compacts the list afterwards.
void Runtime::removeFromUpdates(Component& c) {
    if (c.updateSlot_ >= 0 && c.updateSlot_ < static_cast<int>(updates_.size()) &&
        updates_[static_cast<size_t>(c.updateSlot_)] == &c) {
        updates_[static_cast<size_t>(c.updateSlot_)] = nullptr;
        updatesDirty_ = true;
    }
    c.updateSlot_ = -1;
}

// Both lists hold raw pointers, so a destroyed component must leave them before its memory is
// freed. Copies already taken by a running loop are not touched; those loops check destroyed_
// instead.
void Runtime::scrubPending(Component& c) {
    if (c.startQueued_) {
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c), pendingStart_.end());
        c.startQueued_ = false;
    }
    pendingComponentDestroy_.erase(
        std::remove(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), &c),
        pendingComponentDestroy_.end());
}

// A negative destroyAt_ means no request yet, so an object is queued once and later requests can
// only bring the time forward. Asked at time 10 with delay 5 it is due at 15; asked again at 11
// with delay 2 it is due at 13. The clock is scaled time, so a delay stands still at time scale 0.
void Runtime::destroy(GameObject& object, float delay) {
    if (object.dying_) return;
    double at = time_.time + static_cast<double>(delay < 0.f ? 0.f : delay);
    if (object.destroyAt_ < 0.0) {
        object.destroyAt_ = at;
        pendingDestroy_.push_back(object.handle());
    } else {
        object.destroyAt_ = std::min(object.destroyAt_, at);
    }
}

void Runtime::destroy(ObjectHandle handle, float delay) {
    if (GameObject* o = registry_.get(handle)) destroy(*o, delay);
}

// The order is detach, onDisable over the subtree, onDestroy over the subtree, then release.
// Handles in the subtree therefore still resolve while the onDestroy hooks run. dying_ makes a
// repeated call from one of those hooks return at once.
void Runtime::destroyNow(GameObject& object) {
    if (object.dying_) return;
    ObjectHandle h = object.handle();
    // Detach first so finds and parent walks no longer see it.
    if (GameObject* p = object.parent()) {
        auto& v = p->children_;
        v.erase(std::remove(v.begin(), v.end(), h), v.end());
    } else {
        unregisterRoot(object);
    }
    object.dying_ = true;
    object.refreshActive(false);  // onDisable over the subtree
    if (!registry_.get(h)) return;
    destroySubtreeHooks(object);
    releaseSubtree(object);
}

void Runtime::destroySubtreeHooks(GameObject& object) {
    object.dying_ = true;
    // Indexes and rereads the size each turn, since onDestroy may change components_.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        stopRoutinesOf(*c);
        removeFromUpdates(*c);
        scrubPending(*c);
        // onDestroy pairs with onCreate: a component that was never created, such as one on an
        // object that never became active, gets neither.
        if (c->created_) c->onDestroy();
    }
    auto kids = object.children_;
    for (ObjectHandle k : kids)
        if (GameObject* c = registry_.get(k)) destroySubtreeHooks(*c);
}

void Runtime::releaseSubtree(GameObject& object) {
    auto kids = object.children_;
    for (ObjectHandle k : kids)
        if (GameObject* c = registry_.get(k)) releaseSubtree(*c);
    // Children are released before their parent. From here the handle reads empty, but the memory
    // lasts until clearGraveyard, so callers further up the stack can still return through the
    // object.
    registry_.release(object.handle());
}

void Runtime::destroyComponent(Component& component) {
    if (component.destroyed_ || component.destroyRequested_) return;
    // Keeps a component from being queued twice. It stays attached and working until flush removes
    // it.
    component.destroyRequested_ = true;
    pendingComponentDestroy_.push_back(&component);
}

// A name with a slash is a path from a root, anything else is searched for through the whole tree;
// both return active objects only. For "/Menu/Panel/Title" the root name is "Menu" and
// "Panel/Title" is resolved below it. If several roots share the name, they are tried in turn
// until one yields an active match.
GameObject* Runtime::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (ObjectHandle h : roots_) {
            GameObject* r = registry_.get(h);
            if (!r || r->name() != rootName) continue;
            GameObject* o = r->find(rest);
            if (o && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    // Depth first in tree order.
    std::vector<GameObject*> stack;
    // Pushed in reverse so the first root is popped first: roots [A, B] go on as B, A. An inactive
    // object is dropped without pushing its children, which hides its whole subtree.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if (GameObject* r = registry_.get(*it)) stack.push_back(r);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->name() == nameOrPath) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (GameObject* c = registry_.get(*it)) stack.push_back(c);
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if (GameObject* r = registry_.get(*it)) stack.push_back(r);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->tag() == tag) out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (GameObject* c = registry_.get(*it)) stack.push_back(c);
    }
    return out;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// --- Frame ---------------------------------------------------------------------------

void Runtime::registerSystem(std::unique_ptr<FrameSystem> system,
                             std::initializer_list<FramePhase> phases) {
    // The raw pointers must be taken before the move below empties system. Within a phase, systems
    // run in the order they were registered.
    for (FramePhase p : phases) phaseSystems_[static_cast<int>(p)].push_back(system.get());
    systems_.push_back(std::move(system));
}

void Runtime::runPhase(FramePhase phase) {
    for (FrameSystem* s : phaseSystems_[static_cast<int>(phase)]) s->onPhase(phase, *this);
}

void Runtime::frame(float realSeconds) {
    if (!(realSeconds >= 0.f)) realSeconds = 0.f;  // NaN or negative: no time passes
    float unscaled = std::min(realSeconds, Time::kMaxDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    // With a time scale of 0.5, a 0.02 s frame moves the scaled clocks by 0.01 s and the unscaled
    // one by 0.02 s. A long stall counts as kMaxDeltaTime on both.
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.timeSinceLevelLoad += time_.deltaTime;

    runPhase(FramePhase::Input);
    runPhase(FramePhase::UiEvents);
    runPhase(FramePhase::Physics);
    runUpdates();
    runPhase(FramePhase::Update);
    runRoutines(false);
    runPhase(FramePhase::Routines);
    runPhase(FramePhase::Tweens);
    runPhase(FramePhase::Late);
    // Comes after the last game logic and before Render, so objects destroyed this frame are gone
    // when drawing starts.
    flush();
    runPhase(FramePhase::Flush);
    runPhase(FramePhase::Render);
    runRoutines(true);
    runPhase(FramePhase::EndOfFrame);
    registry_.clearGraveyard();
}

void Runtime::runUpdates() {
    // Start what became live on an earlier frame, in the order it became live.
    std::vector<Component*> starting;
    std::vector<Component*> waiting;
    for (Component* c : pendingStart_) {
        const bool ready = c->live_ && !c->destroyed_ && c->enableFrame_ < time_.frameCount;
        // A component disabled before its start stays queued with startQueued_ set, so enabling it
        // again does not add a second entry.
        const bool waits = !ready && !c->destroyed_ && !c->started_;
        c->startQueued_ = waits;
        if (ready) starting.push_back(c);
        else if (waits) waiting.push_back(c);
    }
    pendingStart_ = std::move(waiting);
    for (Component* c : starting) {
        // An earlier onStart in this loop may have disabled or destroyed this one. The started_
        // check covers a component that was disabled and enabled again meanwhile: it is in this
        // list and queued anew, and would otherwise start twice.
        if (!c->live_ || c->destroyed_ || c->started_) continue;
        c->started_ = true;
        c->onStart();
        if (c->live_ && !c->destroyed_ && !c->pausedNoticeSent_) {
            c->pausedNoticeSent_ = true;
            c->onAppPause(false);
        }
        if (c->live_ && !c->destroyed_ && c->updateSlot_ < 0 && !c->hookFoundEmpty(Component::kUpdateHook)) {
            c->updateSlot_ = static_cast<int>(updates_.size());
            updates_.push_back(c);
        }
    }
    // Components started later in this loop wait for the next frame's pass.
    size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        if (c) c->update();
    }
    if (updatesDirty_) {
        updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
        // updateSlot_ must match the index, or removeFromUpdates would not find the entry and
        // would leave its pointer behind. After [A, null, C] becomes [A, C], C moves from slot 2
        // to 1.
        for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateSlot_ = static_cast<int>(i);
        updatesDirty_ = false;
    }
}

void Runtime::setAppPaused(bool paused) {
    auto roots = roots_;
    for (ObjectHandle h : roots)
        if (GameObject* r = registry_.get(h)) sendPauseNotice(*r, paused);
}

void Runtime::sendPauseNotice(GameObject& object, bool paused) {
    ObjectHandle h = object.handle();
    if (!object.activeInHierarchy()) return;
    std::vector<Component*> list;
    for (auto& c : object.components_) list.push_back(c.get());
    for (Component* c : list) {
        if (!registry_.get(h)) return;
        // Components not yet started are passed over; runUpdates sends them their first notice
        // right after onStart.
        if (c->live_ && c->started_ && !c->destroyed_) c->onAppPause(paused);
    }
    auto kids = object.children_;
    for (ObjectHandle k : kids)
        if (GameObject* c = registry_.get(k)) sendPauseNotice(*c, paused);
}

void Runtime::flush() {
    // Components removed one by one.
    auto comps = std::move(pendingComponentDestroy_);
    // Components that hooks destroy from here on collect in the emptied member and wait for the
    // next flush.
    pendingComponentDestroy_.clear();
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        GameObject* owner = c->owner_;
        componentBecameInactive(*c);
        if (c->destroyed_) continue;  // its onDisable destroyed the object, and it with it
        c->destroyed_ = true;
        stopRoutinesOf(*c);
        removeFromUpdates(*c);
        scrubPending(*c);
        if (c->created_) c->onDestroy();
        auto& v = owner->components_;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it->get() == c) {
                // Moved to the graveyard rather than deleted, since code holding a pointer to it
                // may still run this frame.
                registry_.buryComponent(std::move(*it));
                v.erase(it);
                break;
            }
        }
    }
    // Objects whose destroy time has come. Requests made by these hooks that are due
    // now are taken in the same flush.
    for (int pass = 0; pass < 8 && !pendingDestroy_.empty(); ++pass) {
        // If A's onDestroy asks for B to go with delay 0, pass 0 takes A and pass 1 takes B. The
        // pass limit stops an endless chain of such requests; what remains stays queued for the
        // next flush.
        std::vector<ObjectHandle> due;
        std::vector<ObjectHandle> later;
        for (ObjectHandle h : pendingDestroy_) {
            GameObject* o = registry_.get(h);
            if (!o) continue;
            if (o->destroyAt_ <= time_.time + kTimeEpsilon) due.push_back(h);
            else later.push_back(h);
        }
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (ObjectHandle h : due)
            if (GameObject* o = registry_.get(h)) destroyNow(*o);
    }
    runSceneSwitch();
}

// --- Scenes --------------------------------------------------------------------------

std::shared_ptr<SceneLoad> Runtime::loadScene(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    pendingLoad_ = load;
    // There is one pending load, so a new request replaces the earlier one and drops whatever was
    // prepared for it.
    pendingPrepared_.reset();
    pendingLoadAsync_ = false;
    pendingLoadFrame_ = time_.frameCount;
    return load;
}

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(const std::string& name) {
    auto load = loadScene(name);
    pendingLoadAsync_ = true;
    return load;
}

// A plain load prepares and switches in one call. An asynchronous one is spread over flushes:
// requested in frame 10, it is left alone that frame, prepared in frame 11 with progress 0.9, and
// switched in frame 12. A failed preparation leaves the current scene in place.
void Runtime::runSceneSwitch() {
    if (!pendingLoad_) return;
    auto load = pendingLoad_;
    if (!sceneProvider_) {
        load->failed = true;
        load->done = true;
        load->error = "no scene provider";
        Log::line("cannot load scene " + load->name + ": no scene provider");
        pendingLoad_.reset();
        return;
    }
    if (!pendingPrepared_) {
        if (pendingLoadAsync_ && time_.frameCount == pendingLoadFrame_) return;  // read next frame
        std::string error;
        pendingPrepared_ = sceneProvider_->prepare(load->name, error);
        if (!pendingPrepared_) {
            load->failed = true;
            load->done = true;
            load->error = error;
            Log::line("cannot load scene " + load->name + ": " + error);
            pendingLoad_.reset();
            return;
        }
        load->progress = 0.9f;
        if (pendingLoadAsync_) {
            pendingLoadFrame_ = time_.frameCount;
            return;  // switch on a later frame, as an asynchronous load does
        }
    } else if (pendingLoadAsync_ && time_.frameCount == pendingLoadFrame_) {
        return;
    }
    // The pending state is cleared before any hook runs, so a load requested by a destroy hook or
    // during the build is kept as a new request.
    auto prepared = std::move(pendingPrepared_);
    pendingLoad_.reset();
    pendingPrepared_.reset();

    auto roots = roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        GameObject* r = registry_.get(*it);
        if (r && !r->keptAcrossScenes()) destroyNow(*r);
    }
    // Only dead handles are dropped; delayed destroys of objects kept across scenes still count
    // down.
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [this](ObjectHandle h) { return !registry_.get(h); }),
                          pendingDestroy_.end());
    for (auto& s : systems_) s->onSceneUnloaded(*this);
    sceneName_ = load->name;
    time_.timeSinceLevelLoad = 0.f;
    sceneProvider_->build(*this, *prepared);
    load->progress = 1.f;
    load->done = true;
}

// Switches within the call instead of waiting for flush. loadScene clears the asynchronous flag,
// so neither frame check can postpone it.
bool Runtime::openScene(const std::string& name) {
    auto load = loadScene(name);
    runSceneSwitch();
    return load->done && !load->failed;
}

// --- Routines ------------------------------------------------------------------------

RoutineId Runtime::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    unsigned long long id = nextRoutineId_++;
    // Registered before the first resume, because startChildRoutine must find the parent's entry
    // if the body awaits another routine straight away. The returned id may belong to a routine
    // that has already ended.
    RoutineEntry& e = routines_[id];
    e.id = id;
    e.owner = &owner;
    e.handle = h;
    routineOrder_.push_back(id);
    resumeEntry(id);  // runs at once up to its first wait
    return {id};
}

// Called while the parent is being suspended. True leaves it suspended until the child ends; false
// lets it carry on at once, either because the child is already gone or because the parent is not
// a registered routine.
bool Runtime::startChildRoutine(Routine::Handle parent, Routine::Handle child) {
    unsigned long long parentId = 0;
    Component* owner = nullptr;
    for (auto& [id, e] : routines_) {
        if (e.handle == parent) {
            parentId = id;
            owner = e.owner;
            break;
        }
    }
    if (!parentId) {
        child.destroy();
        return false;
    }
    unsigned long long id = nextRoutineId_++;
    RoutineEntry& e = routines_[id];
    e.id = id;
    e.owner = owner;
    e.handle = child;
    e.parentId = parentId;
    // Linked before the child runs, so stopping the parent from inside the child's body reaches
    // the child too.
    routines_[parentId].childId = id;
    routineOrder_.push_back(id);
    resumeEntry(id);
    auto it = routines_.find(id);
    if (it == routines_.end()) {  // finished (or was stopped) at once
        auto pit = routines_.find(parentId);
        if (pit != routines_.end()) pit->second.childId = 0;
        return false;
    }
    return true;
}

void Runtime::armWait(RoutineEntry& e) {
    const RoutineWait& w = e.handle.promise().wait;
    e.waitFrame = time_.frameCount;
    if (w.kind == RoutineWait::Kind::ScaledSeconds) e.waitUntilTime = time_.time + w.seconds;
    if (w.kind == RoutineWait::Kind::UnscaledSeconds) e.waitUntilTime = time_.unscaledTime + w.seconds;
}

// The end-of-frame pass serves only EndOfFrame waits, which may end in the frame they began; the
// ordinary pass serves the others. A Child wait is never due here, as resumeEntry wakes the parent
// when the child ends.
bool Runtime::waitDue(const RoutineEntry& e, bool endOfFrame) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (w.kind == RoutineWait::Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    if (w.kind == RoutineWait::Kind::Child) return false;
    if (e.waitFrame >= time_.frameCount) return false;  // waits never end in the frame they began
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        // A 0.3 s wait begun at time 5.0 is due at 5.3. Eighteen summed frames of 1/60 s may land
        // a hair below that, and without the tolerance the wait would last one frame more.
        case RoutineWait::Kind::ScaledSeconds: return time_.time + kTimeEpsilon >= e.waitUntilTime;
        case RoutineWait::Kind::UnscaledSeconds:
            return time_.unscaledTime + kTimeEpsilon >= e.waitUntilTime;
        case RoutineWait::Kind::Until: return !w.condition || w.condition();
        default: return false;
    }
}

void Runtime::resumeEntry(unsigned long long id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineEntry* e = &it->second;
    if (e->cancelled) return;
    e->running = true;
    e->handle.resume();
    // The entry is sure to exist still, because cancelEntry only flags a running routine and
    // leaves its removal to the code below.
    it = routines_.find(id);  // the body may have started others
    e = &it->second;
    e->running = false;
    if (e->cancelled || e->handle.done()) {
        unsigned long long parentId = e->cancelled ? 0 : e->parentId;
        // final_suspend keeps a finished coroutine's frame allocated, so it has to be destroyed
        // here. A cancelled routine does not wake its parent.
        e->handle.destroy();
        routines_.erase(it);
        routineOrder_.erase(std::remove(routineOrder_.begin(), routineOrder_.end(), id), routineOrder_.end());
        if (parentId) {
            auto pit = routines_.find(parentId);
            if (pit != routines_.end() && pit->second.childId == id) {
                pit->second.childId = 0;
                // The awaiting parent goes straight on, unless it is the one that just
                // started this child (it is then inside startChildRoutine).
                if (!pit->second.running) resumeEntry(parentId);
            }
        }
        return;
    }
    armWait(*e);
}

void Runtime::runRoutines(bool endOfFrame) {
    // Each id in the copy is visited once, so a routine that waits for the end of frame in a loop
    // resumes once per frame. Routines started during the pass are not in it.
    auto order = routineOrder_;
    for (unsigned long long id : order) {
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second.cancelled || it->second.running) continue;
        if (waitDue(it->second, endOfFrame)) resumeEntry(id);
    }
}

// A coroutine cannot be destroyed while its body is executing, so a running one is only flagged;
// it continues to its next suspension or its end, and resumeEntry then frees it. Cancelling passes
// down to an awaited child, not up to the parent.
void Runtime::cancelEntry(unsigned long long id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineEntry& e = it->second;
    if (e.cancelled) return;
    e.cancelled = true;
    unsigned long long child = e.childId;
    if (!e.running) {
        e.handle.destroy();
        routines_.erase(it);
        routineOrder_.erase(std::remove(routineOrder_.begin(), routineOrder_.end(), id), routineOrder_.end());
    }
    if (child) cancelEntry(child);
}

void Runtime::stopRoutine(RoutineId id) {
    if (!id.isNull()) cancelEntry(id.value);
}

void Runtime::stopRoutinesOf(Component& owner) {
    // Ids are collected first because cancelEntry erases from routines_. A child already stopped
    // along with its parent is simply not found.
    std::vector<unsigned long long> ids;
    for (auto& [id, e] : routines_)
        if (e.owner == &owner) ids.push_back(id);
    for (auto id : ids) cancelEntry(id);
}

void Runtime::stopAllRoutines() {
    std::vector<unsigned long long> ids;
    for (auto& [id, e] : routines_) ids.push_back(id);
    for (auto id : ids) cancelEntry(id);
}

// A parent waiting for its child counts as well, so that pair adds two.
size_t Runtime::runningRoutineCount() const {
    size_t n = 0;
    for (auto& [id, e] : routines_)
        if (!e.cancelled) ++n;
    return n;
}

}  // namespace engine
