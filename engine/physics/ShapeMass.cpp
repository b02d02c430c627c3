/*
 * Computes area, centroid and polar moment for built collider shapes at unit density.
 * ShapeMass::of starts from an empty total and folds in the polygons, then the circles, through
 * combine. Parts are simply added, so overlapping areas count more than once.
 */
#include "engine/physics/ShapeMass.h"

#include <numbers>

#include "engine/physics/ColliderShapeBuilder.h"

namespace engine {

namespace {

ShapeMass polygonMass(const b2PolygonShape& poly) {
    // Relative to the mean of the corners, so the sums stay small whatever the offset.
    double ox = 0.0, oy = 0.0;
    for (int i = 0; i < poly.m_count; ++i) {
        ox += poly.m_vertices[i].x;
        oy += poly.m_vertices[i].y;
    }
    ox /= poly.m_count;
    oy /= poly.m_count;
    double area = 0.0, sx = 0.0, sy = 0.0, moment = 0.0;
    for (int i = 0; i < poly.m_count; ++i) {
        const b2Vec2& p = poly.m_vertices[i];
        const b2Vec2& q = poly.m_vertices[(i + 1) % poly.m_count];
        const double ax = p.x - ox, ay = p.y - oy, bx = q.x - ox, by = q.y - oy;
        // Twice the signed area of the triangle formed by the mean point and this edge, positive
        // for counter-clockwise corners. For a unit square each edge gives 0.5, so the area sums
        // to 1 and the moment to 1/6.
        const double cross = ax * by - ay * bx;
        area += 0.5 * cross;
        sx += cross * (ax + bx) / 6.0;
        sy += cross * (ay + by) / 6.0;
        moment += cross * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by) / 12.0;
    }
    ShapeMass m;
    // Zero, negative or NaN area yields an empty result, which also keeps the divisions below from
    // dividing by zero.
    if (!(area > 0.0)) return m;
    const double lx = sx / area, ly = sy / area;
    m.area = area;
    m.cx = ox + lx;
    m.cy = oy + ly;
    // Moves the moment from the corner mean to the centroid; rounding could leave it slightly
    // negative, hence the clamp.
    m.inertia = moment - area * (lx * lx + ly * ly);
    if (m.inertia < 0.0) m.inertia = 0.0;
    return m;
}

ShapeMass circleMass(const b2CircleShape& c) {
    ShapeMass m;
    const double r = c.m_radius;
    m.area = std::numbers::pi * r * r;
    m.cx = c.m_p.x;
    m.cy = c.m_p.y;
    m.inertia = 0.5 * m.area * r * r;
    return m;
}

}  // namespace

ShapeMass ShapeMass::combine(const ShapeMass& a, const ShapeMass& b) {
    // These early returns also keep two empty parts from reaching the division by a zero total
    // area.
    if (a.empty()) return b;
    if (b.empty()) return a;
    ShapeMass m;
    m.area = a.area + b.area;
    m.cx = (a.cx * a.area + b.cx * b.area) / m.area;
    m.cy = (a.cy * a.area + b.cy * b.area) / m.area;
    // Two parts of area 1 centred at x = 0 and x = 2 share a centroid at 1, so each adds 1 to its
    // own inertia.
    auto shifted = [&](const ShapeMass& s) {
        const double dx = s.cx - m.cx, dy = s.cy - m.cy;
        return s.inertia + s.area * (dx * dx + dy * dy);
    };
    m.inertia = shifted(a) + shifted(b);
    return m;
}

ShapeMass ShapeMass::of(const BuiltShapes& shapes) {
    ShapeMass total;
    for (const auto& p : shapes.polygons) total = combine(total, polygonMass(p));
    for (const auto& c : shapes.circles) total = combine(total, circleMass(c));
    return total;
}

}  // namespace engine
