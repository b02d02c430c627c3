/*
 * Turns a list of points into a verdict: an empty reason means the shape is fit, otherwise the
 * text names the first rule it breaks. The order of the tests matters, because the area and
 * convexity maths need at least three finite points, and the corner search at the end reads a
 * right turn as a dent only once the winding is known to be counter-clockwise.
 */
#include "engine/geometry/ShapeValidator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/geometry/Polygon2D.h"

namespace engine {
namespace {

template <typename... Parts>
ShapeValidator::Result refuse(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return {out.str()};
}

}  // namespace

ShapeValidator::Result ShapeValidator::check(const std::vector<Vec2>& pts) { return check(pts, Limits{}); }

ShapeValidator::Result ShapeValidator::check(const std::vector<Vec2>& pts, const Limits& limits) {
    const size_t n = pts.size();
    // Looser limits than Box2D's own are not honoured: the guard would stop guarding.
    const int maxVertices = std::clamp(limits.maxVertices, 3, kMaxVertices);
    const float minDistance = std::max(limits.minVertexDistance, kMinVertexDistance);
    const float minArea = std::max(limits.minArea, kAbsoluteMinArea);
    if (n < 3) return refuse("fewer than 3 vertices (", n, ")");
    if (n > size_t(maxVertices)) return refuse("more than ", maxVertices, " vertices (", n, ")");
    for (size_t i = 0; i < n; ++i)
        if (!pts[i].isFinite()) return refuse("non-finite vertex ", i, " (", pts[i].x, ", ", pts[i].y, ")");

    // Box2D welds any pair, not only neighbours, so every pair is checked.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            float d = Vec2::distance(pts[i], pts[j]);
            // Written as a negated >= so that a NaN distance is refused as well.
            if (!(d >= minDistance))
                return refuse("vertices ", i, " and ", j, " are ", d, " apart (closer than ", minDistance, ")");
        }
    }

    const double area = Polygon2D::signedArea(pts);
    const Polygon2D::Bounds box = Polygon2D::bounds(pts);
    // With an extent of 100 the cut-off below is 1e-7 * 10000 = 1e-3, stricter than the default
    // minimum area of 1e-4.
    const double extent = std::max<double>(box.width(), box.height());
    // Relative to the shape's size, so a long thin sliver reads as collinear too.
    if (std::abs(area) <= 1e-7 * extent * extent) return refuse("collinear vertices (no area)");
    if (area < 0.0) return refuse("clockwise winding (area ", area, ")");
    if (area < double(minArea)) return refuse("area ", area, " below minimum ", minArea);

    if (!Polygon2D::isConvex(pts)) {
        for (size_t i = 0; i < n; ++i) {
            const Vec2 p = pts[(i + n - 1) % n], c = pts[i], q = pts[(i + 1) % n];
            const double scale = double(Vec2::distance(p, c)) * double(Vec2::distance(c, q));
            // The cross product is both edge lengths times the sine of the turn, so scaling the
            // tolerance by the lengths makes it an angle, the same for small and large shapes.
            if (Polygon2D::orient(p, c, q) < -1e-6 * scale) return refuse("concave at vertex ", i);
        }
        // Each corner passed on its own, as in a five-pointed star drawn in one stroke.
        return refuse("not convex (the outline turns back or winds round more than once)");
    }
    return {};
}

}  // namespace engine
