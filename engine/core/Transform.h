#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class GameObject;

// An affine map of the plane plus a depth: what a transform chain composes to. Rotations
// about x or y (a flip by 180 degrees) show as a mirrored axis; the game lives at z = 0.
struct Affine2 {
    // Columns: x axis (a, b), y axis (c, d), translation (tx, ty); z is carried apart.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f, tz = 0.f;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
    float determinant() const { return a * d - b * c; }
};

// Position, rotation (Euler angles in degrees) and scale of an object relative to its
// parent; world values are derived through the parent chain on request.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return localEuler_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    void setLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        linearStale_ = true;
        touch();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        linearStale_ = true;
        touch();
    }

    // World space.
    Vec3 position() const;
    void setPosition(Vec3 p);
    // The world rotation about z in degrees, -180..180.
    float rotationZ() const;
    void setRotationZ(float degrees);
    // setPosition then setRotationZ, with the parent's world matrix worked out once.
    void setPositionAndRotationZ(Vec3 p, float degrees);
    Vec3 eulerAngles() const { return {0.f, 0.f, rotationZ()}; }
    // Absolute world scale per axis (the x sign shows a mirror).
    Vec2 lossyScale() const;

    // Local matrix of this transform alone, and the composed world matrix.
    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;

    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }
    Vec2 right() const;  // world direction of the local x axis, unit length
    Vec2 up() const;

    void translate(Vec3 delta) { setPosition(position() + delta); }

    GameObject& gameObject() const { return owner_; }

    // Change stamps, from one counter shared by every transform: a transform takes the next
    // stamp whenever its local values or its parent change. A world placement read when the
    // counter stood at s is still current while changedSince(s) is false, so per-frame
    // syncs (physics) can skip objects that nothing has moved.
    static uint64_t lastStamp() { return stampCounter_; }
    bool changedSince(uint64_t stamp) const;
    void touch() { stamp_ = ++stampCounter_; }

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1.f, 1.f, 1.f};
    // The turn-and-scale part of localMatrix(), worked out again only after the angles or
    // the scale change: world matrices are composed many times a frame (physics sync,
    // queries, drawing) and most objects never turn.
    mutable float linear_[4] = {1.f, 0.f, 0.f, 1.f};
    mutable bool linearStale_ = false;
    uint64_t stamp_ = 0;
    static inline uint64_t stampCounter_ = 0;
};

}  // namespace engine
