#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

float wrapDegrees(float deg) {
    float r = std::fmod(deg + 180.f, 360.f);
    if (r < 0.f) r += 360.f;
    return r - 180.f;
}

// The world rotation about z that a world matrix shows.
float rotationOf(const Affine2& m) {
    if (m.determinant() < 0.f) {
        // Mirrored: measure the angle of the y axis instead so a flip does not read as 180.
        return wrapDegrees(std::atan2(-m.c, m.d) * kRadToDeg);
    }
    return wrapDegrees(std::atan2(m.b, m.a) * kRadToDeg);
}
}  // namespace

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2 Affine2::inverse() const {
    float det = determinant();
    Affine2 r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the plane: map everything onto the origin of this frame.
        r.a = r.b = r.c = r.d = 0.f;
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    float inv = 1.f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Affine2 Transform::localMatrix() const {
    if (linearStale_) {
        // Rotations about x and y only ever flip a 2D figure (0 or 180 degrees in practice):
        // their cosine scales the axis they turn away from the viewer.
        float cz = std::cos(localEuler_.z * kDegToRad);
        float sz = std::sin(localEuler_.z * kDegToRad);
        float fx = std::cos(localEuler_.y * kDegToRad);  // turning about y mirrors x
        float fy = std::cos(localEuler_.x * kDegToRad);  // turning about x mirrors y
        float sx = localScale_.x * fx;
        float sy = localScale_.y * fy;
        linear_[0] = cz * sx;
        linear_[1] = sz * sx;
        linear_[2] = -sz * sy;
        linear_[3] = cz * sy;
        linearStale_ = false;
    }
    Affine2 m;
    m.a = linear_[0];
    m.b = linear_[1];
    m.c = linear_[2];
    m.d = linear_[3];
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    return m;
}

Affine2 Transform::worldMatrix() const {
    Affine2 m = localMatrix();
    for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
        m = p->transform().localMatrix() * m;
    }
    return m;
}

Vec3 Transform::position() const {
    Affine2 m = worldMatrix();
    return {m.tx, m.ty, m.tz};
}

bool Transform::changedSince(uint64_t stamp) const {
    if (stamp_ > stamp) return true;
    for (const GameObject* p = owner_.parent(); p; p = p->parent())
        if (p->transform().stamp_ > stamp) return true;
    return false;
}

void Transform::setPosition(Vec3 p) {
    touch();
    const GameObject* parent = owner_.parent();
    if (!parent) {
        localPosition_ = p;
        return;
    }
    Affine2 pm = parent->transform().worldMatrix();
    Vec2 local = pm.inverse().apply(p.xy());
    localPosition_ = {local.x, local.y, p.z - pm.tz};
}

float Transform::rotationZ() const { return rotationOf(worldMatrix()); }

void Transform::setRotationZ(float degrees) {
    const GameObject* parent = owner_.parent();
    linearStale_ = true;
    touch();
    if (!parent) {
        localEuler_.z = wrapDegrees(degrees);
        return;
    }
    const Transform& pt = parent->transform();
    float parentZ = pt.rotationZ();
    // Under a mirrored parent a local turn shows the other way round in the world.
    bool mirrored = pt.worldMatrix().determinant() < 0.f;
    localEuler_.z = wrapDegrees(mirrored ? parentZ - degrees : degrees - parentZ);
}

void Transform::setPositionAndRotationZ(Vec3 p, float degrees) {
    linearStale_ = true;
    touch();
    const GameObject* parent = owner_.parent();
    if (!parent) {
        localPosition_ = p;
        localEuler_.z = wrapDegrees(degrees);
        return;
    }
    // Placing this transform leaves its parent's matrix as it was: one reading serves both.
    const Affine2 pm = parent->transform().worldMatrix();
    const Vec2 local = pm.inverse().apply(p.xy());
    localPosition_ = {local.x, local.y, p.z - pm.tz};
    const float parentZ = rotationOf(pm);
    // Under a mirrored parent a local turn shows the other way round in the world.
    const bool mirrored = pm.determinant() < 0.f;
    localEuler_.z = wrapDegrees(mirrored ? parentZ - degrees : degrees - parentZ);
}

Vec2 Transform::lossyScale() const {
    Affine2 m = worldMatrix();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.determinant() < 0.f) sx = -sx;
    return {sx, sy};
}

Vec2 Transform::right() const { return worldMatrix().applyVector({1.f, 0.f}).normalized(); }
Vec2 Transform::up() const { return worldMatrix().applyVector({0.f, 1.f}).normalized(); }

}  // namespace engine
