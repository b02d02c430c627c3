/*
 * Builds tweens for one scene object by pairing a getter and a setter for a property and handing
 * both to the TweenManager. The lambdas capture a small reference by value, TransformRef for the
 * transform or PartRef for a component, and never this helper, so it can go away while its tweens
 * run. Each builder then sets the tween's target, the object for transform properties and the
 * component for colour, rectangle and text. When no fitting component is found, a killed tween
 * comes back instead. The manager owns the tweens; callers get references to chain settings on.
 */
#include "engine/tween/ObjectTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenableColor.h"
#include "engine/tween/TweenableRect.h"
#include "engine/tween/TweenableText.h"

namespace engine {

namespace {

// Looked up on every call; the tween's target check has already passed by then, so a
// null result only guards against misuse.
struct TransformRef {
    // Copied into each lambda as a plain pointer, so the registry has to outlive the tweens that
    // use it.
    const ObjectRegistry* registry;
    ObjectHandle object;
    Transform* get() const {
        GameObject* o = registry->get(object);
        return o ? &o->transform() : nullptr;
    }
};

// A component can be destroyed while its object lives on, so the handle alone is not enough. The
// interface pointer found at the start is kept, but it is handed out only while the object still
// has a component with that serial; otherwise it could dangle. This also saves repeating the
// dynamic_cast on each read and write.
template <typename I>
struct PartRef {
    const ObjectRegistry* registry;
    ObjectHandle object;
    uint64_t serial;
    I* part;
    I* get() const {
        GameObject* o = registry->get(object);
        return o && o->hasComponentSerial(serial) ? part : nullptr;
    }
};

// Takes the handle rather than the address of the object or its transform, so a later lookup can
// find that the object is gone.
TransformRef transformOf(GameObject& object) {
    return {&object.runtime().registry(), object.handle()};
}

// The first live component implementing I, with the component it belongs to.
template <typename I>
I* partOf(GameObject& object, Component** owner) {
    for (auto& c : object.components()) {
        // A destroyed component can still be in the list; binding to it would give a tween whose
        // target is already dead.
        if (c->isDestroyed()) continue;
        // A cast across from Component to an interface, which is why the owner is reported
        // separately: the serial and the tween target come from the Component, not from I. When
        // nothing matches, owner is left as it was.
        if (auto* part = dynamic_cast<I*>(c.get())) {
            *owner = c.get();
            return part;
        }
    }
    return nullptr;
}

using Axis = float Vec3::*;

}  // namespace

// Keeps references only, so the manager and the object must outlive this helper.
ObjectTweens::ObjectTweens(TweenManager& tweens, GameObject& object)
    : tweens_(tweens), object_(object) {}

ObjectTweens::ObjectTweens(GameObject& object)
    : ObjectTweens(TweenManager::of(object.runtime()), object) {}

template <typename T>
ValueTween<T>& ObjectTweens::deadValueTween(const char* what) {
    // The object's path goes into the log line, so the object lacking the component can be found
    // in the scene.
    Log::line(object_.path() + ": no " + what + " to tween");
    // The return type is a reference, so a real tween has to exist. This one has a setter that
    // does nothing and is killed before the caller sees it.
    ValueTween<T>& tween = tweens_.fromTo<T>([](T) {}, T{}, T{}, 0.f);
    tween.kill();
    return tween;
}

TextTween& ObjectTweens::deadTextTween() {
    Log::line(object_.path() + ": no text to tween");
    // Serves both text() and count(), since they return the same type.
    TextTween& tween = tweens_.count([](const std::string&) {}, 0, 0, 0.f);
    tween.kill();
    return tween;
}

// --- position --------------------------------------------------------------------------

ValueTween<Vec3>& ObjectTweens::move(Vec3 to, float duration) {
    // The lambdas below take r by value. The zero vector in the getter is what a vanished object
    // yields, and the setter then writes nothing.
    TransformRef r = transformOf(object_);
    auto& tween = tweens_.to<Vec3>(
        [r] { Transform* t = r.get(); return t ? t->position() : Vec3{}; },
        [r](Vec3 v) { if (Transform* t = r.get()) t->setPosition(v); }, to, duration);
    // Without a target the tween would not be tied to the object's life: it would go on running
    // after the object is gone, with both lambdas doing nothing.
    tween.setTarget(TweenTarget::object(object_));
    return tween;
}

ValueTween<Vec3>& ObjectTweens::localMove(Vec3 to, float duration) {
    TransformRef r = transformOf(object_);
    auto& tween = tweens_.to<Vec3>(
        [r] { Transform* t = r.get(); return t ? t->localPosition() : Vec3{}; },
        [r](Vec3 v) { if (Transform* t = r.get()) t->setLocalPosition(v); }, to, duration);
    tween.setTarget(TweenTarget::object(object_));
    return tween;
}

namespace {

// One axis alone: the other two are read again on every write, so tweens of other axes
// run beside it.
ValueTween<float>& moveAxis(TweenManager& tweens, GameObject& object, Axis axis, bool world,
                            float to, float duration) {
    TransformRef r = transformOf(object);
    auto& tween = tweens.to<float>(
        [r, axis, world] {
            Transform* t = r.get();
            if (!t) return 0.f;
            // axis is a pointer to a member of Vec3, so one function covers x, y and z; world
            // chooses which of the two positions is read, and the setter has to make the same
            // choice.
            return (world ? t->position() : t->localPosition()).*axis;
        },
        [r, axis, world](float v) {
            Transform* t = r.get();
            if (!t) return;
            // Read afresh, changed in one coordinate and written back: at (1, 2, 3) an x write of
            // 5 gives (5, 2, 3), including whatever y another tween has just set. A move() or
            // localMove() tween writes all three coordinates, so beside this one the two would
            // overwrite each other.
            Vec3 p = world ? t->position() : t->localPosition();
            p.*axis = v;
            if (world) t->setPosition(p);
            else t->setLocalPosition(p);
        },
        to, duration);
    tween.setTarget(TweenTarget::object(object));
    return tween;
}

}  // namespace

// The member pointer names the coordinate and the flag picks the space: true for world position,
// false for local.
ValueTween<float>& ObjectTweens::moveX(float x, float d) { return moveAxis(tweens_, object_, &Vec3::x, true, x, d); }
ValueTween<float>& ObjectTweens::moveY(float y, float d) { return moveAxis(tweens_, object_, &Vec3::y, true, y, d); }
ValueTween<float>& ObjectTweens::moveZ(float z, float d) { return moveAxis(tweens_, object_, &Vec3::z, true, z, d); }
ValueTween<float>& ObjectTweens::localMoveX(float x, float d) { return moveAxis(tweens_, object_, &Vec3::x, false, x, d); }
ValueTween<float>& ObjectTweens::localMoveY(float y, float d) { return moveAxis(tweens_, object_, &Vec3::y, false, y, d); }
ValueTween<float>& ObjectTweens::localMoveZ(float z, float d) { return moveAxis(tweens_, object_, &Vec3::z, false, z, d); }

// --- rotation and scale ----------------------------------------------------------------

ValueTween<Vec3>& ObjectTweens::rotate(Vec3 euler, float duration) {
    TransformRef r = transformOf(object_);
    // The getter and setter must agree on a mixed set of angles: x and y are local, z is world.
    // The target euler is read the same way.
    auto& tween = tweens_.rotateTo(
        [r] {
            Transform* t = r.get();
            if (!t) return Vec3{};
            Vec3 local = t->localEulerAngles();
            return Vec3{local.x, local.y, t->rotationZ()};
        },
        [r](Vec3 v) {
            Transform* t = r.get();
            if (!t) return;
            // This call takes all three angles, so the current local z is passed back unchanged
            // and v.z goes through setRotationZ. Under a parent turned 30 degrees about z, a world
            // angle of 90 is a local angle of 60; passing 90 here as the local angle would turn
            // the object to 120.
            t->setLocalEulerAngles({v.x, v.y, t->localEulerAngles().z});
            t->setRotationZ(v.z);
        },
        euler, duration);
    tween.setTarget(TweenTarget::object(object_));
    return tween;
}

ValueTween<Vec3>& ObjectTweens::localRotate(Vec3 euler, float duration) {
    TransformRef r = transformOf(object_);
    // All three angles are local on both sides, so one setter call is enough, unlike in rotate.
    auto& tween = tweens_.rotateTo(
        [r] { Transform* t = r.get(); return t ? t->localEulerAngles() : Vec3{}; },
        [r](Vec3 v) { if (Transform* t = r.get()) t->setLocalEulerAngles(v); }, euler, duration);
    tween.setTarget(TweenTarget::object(object_));
    return tween;
}

ValueTween<Vec3>& ObjectTweens::scale(Vec3 to, float duration) {
    TransformRef r = transformOf(object_);
    auto& tween = tweens_.to<Vec3>(
        [r] { Transform* t = r.get(); return t ? t->localScale() : Vec3::one(); },
        [r](Vec3 v) { if (Transform* t = r.get()) t->setLocalScale(v); }, to, duration);
    tween.setTarget(TweenTarget::object(object_));
    return tween;
}

ValueTween<Vec3>& ObjectTweens::scale(float to, float duration) {
    // Sets x, y and z to the same number, so an object scaled unevenly ends up even.
    return scale(Vec3{to, to, to}, duration);
}

ValueTween<Vec3>& ObjectTweens::scaleFrom(Vec3 from, float duration) {
    // The zero target is a placeholder: from() makes the present scale the end value. For an
    // object at scale 2, scaleFrom({0, 0, 0}, 1) runs from 0 to 2. No check for a dead tween is
    // needed, as scale() has no such path.
    return scale(Vec3{}, duration).from(from);
}

// --- shakes ----------------------------------------------------------------------------

ShakeTween& ObjectTweens::shakeScale(float duration, ShakeOptions options) {
    TransformRef r = transformOf(object_);
    // A shake gets no end value, only the getter and setter, because it swings about the scale it
    // reads and returns to it.
    auto& tween = tweens_.shake(
        [r] { Transform* t = r.get(); return t ? t->localScale() : Vec3::one(); },
        [r](Vec3 v) { if (Transform* t = r.get()) t->setLocalScale(v); }, duration, options);
    tween.setTarget(TweenTarget::object(object_));
    return tween;
}

ShakeTween& ObjectTweens::shakePosition(float duration, ShakeOptions options) {
    TransformRef r = transformOf(object_);
    // Works on the local position, the property localMove writes too; run together, the two
    // overwrite each other.
    auto& tween = tweens_.shake(
        [r] { Transform* t = r.get(); return t ? t->localPosition() : Vec3{}; },
        [r](Vec3 v) { if (Transform* t = r.get()) t->setLocalPosition(v); }, duration, options);
    tween.setTarget(TweenTarget::object(object_));
    return tween;
}

// --- colour ----------------------------------------------------------------------------

ValueTween<float>& ObjectTweens::fade(float alpha, float duration) {
    Component* owner = nullptr;
    // If several components take a colour, the first live one in the object's list is used and the
    // others stay as they are.
    auto* part = partOf<TweenableColor>(object_, &owner);
    if (!part) return deadValueTween<float>("colour");
    PartRef<TweenableColor> r{&object_.runtime().registry(), object_.handle(), owner->serial(), part};
    auto& tween = tweens_.to<float>(
        [r] { TweenableColor* c = r.get(); return c ? c->tweenAlpha() : 0.f; },
        [r](float a) { if (TweenableColor* c = r.get()) c->setTweenAlpha(a); }, alpha, duration);
    // Bound to the component rather than the object, so the tween also stops when just that
    // component is destroyed. owner is set whenever part is not null.
    tween.setTarget(TweenTarget::component(*owner));
    return tween;
}

ValueTween<float>& ObjectTweens::fadeFrom(float alpha, float duration) {
    ValueTween<float>& tween = fade(0.f, duration);
    // The 0 passed to fade is a placeholder that from() replaces with the present alpha: at alpha
    // 0.8, fadeFrom(0, 1) runs from 0 to 0.8. The check skips the killed tween that fade returns
    // when there is no colour component.
    if (tween.isActive()) tween.from(alpha);
    return tween;
}

ValueTween<Color>& ObjectTweens::color(Color to, float duration) {
    Component* owner = nullptr;
    auto* part = partOf<TweenableColor>(object_, &owner);
    // The value type has to be named here, since it decides the type of the tween returned; fade
    // asks for float, this for Color.
    if (!part) return deadValueTween<Color>("colour");
    PartRef<TweenableColor> r{&object_.runtime().registry(), object_.handle(), owner->serial(), part};
    auto& tween = tweens_.to<Color>(
        [r] { TweenableColor* c = r.get(); return c ? c->tweenColor() : Color{}; },
        [r](Color v) { if (TweenableColor* c = r.get()) c->setTweenColor(v); }, to, duration);
    tween.setTarget(TweenTarget::component(*owner));
    return tween;
}

// --- UI rectangle ----------------------------------------------------------------------

ValueTween<Vec2>& ObjectTweens::size(Vec2 to, float duration) {
    Component* owner = nullptr;
    auto* part = partOf<TweenableRect>(object_, &owner);
    if (!part) return deadValueTween<Vec2>("UI rectangle");
    PartRef<TweenableRect> r{&object_.runtime().registry(), object_.handle(), owner->serial(), part};
    // Width and height travel together in one Vec2, so two size tweens on one rectangle would
    // overwrite each other.
    auto& tween = tweens_.to<Vec2>(
        [r] { TweenableRect* p = r.get(); return p ? p->tweenSize() : Vec2{}; },
        [r](Vec2 v) { if (TweenableRect* p = r.get()) p->setTweenSize(v); }, to, duration);
    tween.setTarget(TweenTarget::component(*owner));
    return tween;
}

ValueTween<Vec2>& ObjectTweens::anchorPos(Vec2 to, float duration) {
    Component* owner = nullptr;
    auto* part = partOf<TweenableRect>(object_, &owner);
    if (!part) return deadValueTween<Vec2>("UI rectangle");
    PartRef<TweenableRect> r{&object_.runtime().registry(), object_.handle(), owner->serial(), part};
    // Writes both coordinates on each step; for x and y with separate durations or curves, use
    // anchorPosX and anchorPosY.
    auto& tween = tweens_.to<Vec2>(
        [r] { TweenableRect* p = r.get(); return p ? p->tweenAnchoredPosition() : Vec2{}; },
        [r](Vec2 v) { if (TweenableRect* p = r.get()) p->setTweenAnchoredPosition(v); }, to,
        duration);
    tween.setTarget(TweenTarget::component(*owner));
    return tween;
}

namespace {

ValueTween<float>& anchorAxis(TweenManager& tweens, TweenableRect* part, Component& owner,
                              float Vec2::*axis, float to, float duration) {
    // A free function with no access to object_, so the registry and handle are reached through
    // the owning component.
    PartRef<TweenableRect> r{&owner.gameObject().runtime().registry(), owner.gameObject().handle(),
                             owner.serial(), part};
    auto& tween = tweens.to<float>(
        [r, axis] { TweenableRect* p = r.get(); return p ? p->tweenAnchoredPosition().*axis : 0.f; },
        [r, axis](float v) {
            TweenableRect* p = r.get();
            if (!p) return;
            // The other coordinate is read again on each write: at (10, 20) an x write of 50 gives
            // (50, 20), so anchorPosX and anchorPosY can run side by side.
            Vec2 pos = p->tweenAnchoredPosition();
            pos.*axis = v;
            p->setTweenAnchoredPosition(pos);
        },
        to, duration);
    tween.setTarget(TweenTarget::component(owner));
    return tween;
}

}  // namespace

ValueTween<float>& ObjectTweens::anchorPosX(float x, float duration) {
    Component* owner = nullptr;
    // The lookup stays in the member because anchorAxis needs a part that is not null, and the
    // dead tween can only be made by a private method.
    auto* part = partOf<TweenableRect>(object_, &owner);
    if (!part) return deadValueTween<float>("UI rectangle");
    return anchorAxis(tweens_, part, *owner, &Vec2::x, x, duration);
}

ValueTween<float>& ObjectTweens::anchorPosY(float y, float duration) {
    Component* owner = nullptr;
    auto* part = partOf<TweenableRect>(object_, &owner);
    if (!part) return deadValueTween<float>("UI rectangle");
    return anchorAxis(tweens_, part, *owner, &Vec2::y, y, duration);
}

// --- text ------------------------------------------------------------------------------

TextTween& ObjectTweens::text(std::string endText, float duration, TextOptions options) {
    Component* owner = nullptr;
    auto* part = partOf<TweenableText>(object_, &owner);
    if (!part) return deadTextTween();
    PartRef<TweenableText> r{&object_.runtime().registry(), object_.handle(), owner->serial(), part};
    // The setter comes before the getter here, the other way round from to(). The getter is passed
    // along instead of the text itself so that the starting text can be read later, when the delay
    // is over.
    auto& tween = tweens_.text(
        [r](const std::string& s) { if (TweenableText* p = r.get()) p->setTweenText(s); },
        [r] { TweenableText* p = r.get(); return p ? p->tweenText() : std::string(); },
        std::move(endText), duration, std::move(options));
    tween.setTarget(TweenTarget::component(*owner));
    return tween;
}

TextTween& ObjectTweens::count(long long from, long long to, float duration, TextOptions options) {
    Component* owner = nullptr;
    auto* part = partOf<TweenableText>(object_, &owner);
    if (!part) return deadTextTween();
    PartRef<TweenableText> r{&object_.runtime().registry(), object_.handle(), owner->serial(), part};
    // Both ends come from the caller, so there is no getter and the text shown before is never
    // read.
    auto& tween = tweens_.count(
        [r](const std::string& s) { if (TweenableText* p = r.get()) p->setTweenText(s); }, from, to,
        duration, std::move(options));
    tween.setTarget(TweenTarget::component(*owner));
    return tween;
}

// --- all -------------------------------------------------------------------------------

int ObjectTweens::killAll(bool complete) {
    // Finds tweens by the object's handle, not by this helper, so a fresh ObjectTweens also
    // reaches those started through an earlier one.
    return tweens_.killAllOf(TweenTarget::keyOf(object_.handle()), complete);
}

int ObjectTweens::tweenCount() const {
    // Uses the same key as killAll, so both cover the same tweens.
    return tweens_.countOf(TweenTarget::keyOf(object_.handle()));
}

}  // namespace engine
