#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Plain utilities on a closed 2D outline: a list of points, the last joined back to the
// first (never repeat the first point at the end). Coordinates are world or local units;
// y points up, so counter-clockwise (CCW) means positive area.
//
// Sums and orientation tests run in double: the inputs are floats, whose differences and
// products are (nearly) exact in double, so tests of "which side" stay consistent even for
// outlines of a few hundred points.
class Polygon2D {
public:
    // Axis-aligned box around an outline; empty (min > max) for no points.
    struct Bounds {
        Vec2 min{1.f, 1.f};
        Vec2 max{0.f, 0.f};
        bool empty() const { return min.x > max.x || min.y > max.y; }
        float width() const { return empty() ? 0.f : max.x - min.x; }
        float height() const { return empty() ? 0.f : max.y - min.y; }
        Vec2 center() const { return empty() ? Vec2{} : (min + max) * 0.5f; }
    };

    // Twice the triangle area of (a, b, c): > 0 when c lies left of a->b.
    static double orient(Vec2 a, Vec2 b, Vec2 c);

    // Shoelace area in square units: positive for CCW, negative for clockwise.
    static double signedArea(const std::vector<Vec2>& pts);
    static double area(const std::vector<Vec2>& pts);
    static bool isCounterClockwise(const std::vector<Vec2>& pts);
    // Degenerate: fewer than 3 points, or no area at all.
    enum class Winding { CounterClockwise, Clockwise, Degenerate };
    static Winding winding(const std::vector<Vec2>& pts);
    // The same outline, reversed when it was clockwise.
    static std::vector<Vec2> makeCounterClockwise(std::vector<Vec2> pts);

    // No two edges cross or touch except neighbours at their shared point, and no edge
    // folds back over its neighbour. Fewer than 3 points or zero-length edges are not
    // simple. O(n^2): fine for the few hundred points of a level outline.
    // On false, *why (when given) says what was found.
    static bool isSimple(const std::vector<Vec2>& pts, std::string* why = nullptr);

    // Every turn goes the same way (straight runs allowed) and the outline turns round once
    // (a pentagram turns the same way everywhere but twice round). Either winding.
    static bool isConvex(const std::vector<Vec2>& pts);

    // Area centroid; the mean of the points when the area is (near) zero.
    static Vec2 centroid(const std::vector<Vec2>& pts);

    // Even-odd rule; points exactly on an edge may go either way.
    static bool containsPoint(const std::vector<Vec2>& pts, Vec2 p);

    static Bounds bounds(const std::vector<Vec2>& pts);

    static bool allFinite(const std::vector<Vec2>& pts);

    // The outline without consecutive points closer than weldDistance (the first and last
    // included) and without points lying within collinearTolerance of the line through
    // their neighbours. Repeats until nothing changes, so runs of such points all go.
    // May return fewer than 3 points for a degenerate outline.
    static std::vector<Vec2> cleaned(std::vector<Vec2> pts, float weldDistance = 1e-5f,
                                     float collinearTolerance = 1e-5f);

    // Distance of p from the infinite line through a and b (|p - a| when a == b).
    static float distanceToLine(Vec2 p, Vec2 a, Vec2 b);

    // Whether closed segments ab and cd share a point (touching counts).
    static bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
};

}  // namespace engine
