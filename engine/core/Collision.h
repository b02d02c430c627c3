#pragma once
#include "engine/core/Vec2.h"

namespace engine {

class Component;
class GameObject;

// A contact or trigger notice as components receive it, after the physics step. The
// pointers are valid only during the hook; keep handles to remember anything.
struct Collision {
    Component* collider = nullptr;       // the receiving side's collider component
    Component* otherCollider = nullptr;  // the other side's collider component
    GameObject* other = nullptr;         // the object carrying the other collider
    GameObject* otherBody = nullptr;     // the object carrying the other collider's body
    Vec2 normal{};                       // unit, pointing from the receiving side to the other
    Vec2 point{};                        // a representative world contact point
    // Sum of the normal impulses of every contact point of this collider pair during the
    // step that produced the notice (kg·units/s). For a contact that begins, the impulses
    // of the step in which it began. Zero for triggers.
    float normalImpulse = 0.f;
    Vec2 relativeVelocity{};             // other body's velocity minus the receiver's
};

}  // namespace engine
