/*
 * Measures one Box2D fixture against a point or a moving circle. Both public queries start from
 * closestTo, which keeps the distance to the core shape apart from the shape's radius, so a point
 * within the skin can be told from one inside the core. signedDistance turns to the polygon's side
 * distances once the core distance is practically zero, and circleCast hands over to b2ShapeCast
 * only when the circle starts clear of the fixture.
 */
#include "engine/physics/FixtureQueries.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cfloat>

namespace engine {

namespace {

struct Closest {
    float distance = 0.f;   // between the fixture's core shape and the point
    b2Vec2 onShape{0.f, 0.f};
    float skin = 0.f;       // the shape's radius: circle radius, polygon or edge skin
};

Closest closestTo(const b2Fixture& fixture, int child, const b2Vec2& p) {
    b2DistanceInput in;
    in.proxyA.Set(fixture.GetShape(), child);
    in.proxyB.Set(&p, 1, 0.f);
    in.transformA = fixture.GetBody()->GetTransform();
    in.transformB.SetIdentity();
    // With radii off the distance runs to the bare core, which for a circle is its centre; callers
    // subtract the skin themselves.
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return Closest{out.distance, out.pointA, in.proxyA.m_radius};
}

// Depth of p inside a polygon's core, as the largest (least negative) side distance.
float polygonSideDistance(const b2Fixture& fixture, const b2Vec2& p) {
    const auto* poly = static_cast<const b2PolygonShape*>(fixture.GetShape());
    b2Vec2 local = b2MulT(fixture.GetBody()->GetTransform(), p);
    // For a box of half extents 1 and p at (0.9, 0) the sides give -0.1, -1, -1.9 and -1; the
    // largest, -0.1, belongs to the nearest side.
    float best = -FLT_MAX;
    for (int i = 0; i < poly->m_count; ++i) {
        float d = b2Dot(poly->m_normals[i], local - poly->m_vertices[i]);
        if (d > best) best = d;
    }
    return best;
}

constexpr float kInsideEpsilon = 1e-6f;

}  // namespace

float FixtureQueries::signedDistance(const b2Fixture& fixture, int child, const b2Vec2& p) {
    Closest c = closestTo(fixture, child, p);
    // A circle of radius 0.5 gives 1.5 for a point 2 units from its centre.
    if (c.distance > kInsideEpsilon) return c.distance - c.skin;
    if (fixture.GetType() == b2Shape::e_polygon) return polygonSideDistance(fixture, p) - c.skin;
    return -c.skin;
}

bool FixtureQueries::circleCast(const b2Fixture& fixture, int child, const b2Vec2& origin, float radius,
                                const b2Vec2& translation, Hit& hit) {
    Closest c = closestTo(fixture, child, origin);
    if (c.distance < radius + c.skin) {
        // b2ShapeCast reports no hit for a start inside the shape; we report it at 0.
        hit.fraction = 0.f;
        if (c.distance > kInsideEpsilon) {
            hit.normal = origin - c.onShape;
            hit.normal.Normalize();
            hit.point = c.onShape + c.skin * hit.normal;
        } else {
            hit.normal = -translation;
            // Normalize returns the length from before the division, so a sweep of no length gets
            // an upward unit normal instead of a zero one.
            if (hit.normal.Normalize() < kInsideEpsilon) hit.normal.Set(0.f, 1.f);
            hit.point = origin;
        }
        return true;
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.SetZero();
    b2ShapeCastInput in;
    in.proxyA.Set(fixture.GetShape(), child);
    in.proxyB.Set(&circle, 0);
    in.transformA = fixture.GetBody()->GetTransform();
    in.transformB.Set(origin, 0.f);
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return false;
    hit.fraction = out.lambda;
    hit.point = out.point;
    hit.normal = out.normal;
    return true;
}

}  // namespace engine
