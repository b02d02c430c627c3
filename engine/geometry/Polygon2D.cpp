/*
 * Measures, tests and tidies closed outlines given as point lists. The signed triangle area from
 * orient() is the base for areas, crossing tests, centroids and line distances, so its sign
 * convention (left turn positive) carries through all of them. Nothing is stored between calls;
 * functions that alter an outline work on their own copy and return it.
 */
#include "engine/geometry/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

double crossD(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether q, known to be collinear with a and b, lies within the box of segment ab.
bool onSegment(Vec2 a, Vec2 b, Vec2 q) {
    // The box alone proves nothing: (1,3) is inside the box of (0,0)-(4,4) but off the segment.
    // The bounds are inclusive, so the segment's ends count.
    return std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= q.y && q.y <= std::max(a.y, b.y);
}

int sign(double v) { return (v > 0.0) - (v < 0.0); }

}  // namespace

double Polygon2D::orient(Vec2 a, Vec2 b, Vec2 c) {
    // Casting the first operand makes each subtraction run in double; casting the difference
    // instead would keep float rounding. Points (0,0), (2,0), (2,3) give 2 * 3 - 0 * 2 = 6.
    return crossD(double(b.x) - a.x, double(b.y) - a.y, double(c.x) - a.x, double(c.y) - a.y);
}

double Polygon2D::signedArea(const std::vector<Vec2>& pts) {
    if (pts.size() < 3) return 0.0;
    // Relative to the first point: large offsets do not swamp small outlines.
    double sum = 0.0;
    // A fan of triangles from the first point; on a concave outline those turning the other way
    // count negative and cancel the excess. A square of side 2 sums 4 + 4, halved to 4.
    for (size_t i = 1; i + 1 < pts.size(); ++i) sum += orient(pts[0], pts[i], pts[i + 1]);
    return sum * 0.5;
}

double Polygon2D::area(const std::vector<Vec2>& pts) { return std::abs(signedArea(pts)); }

// False means clockwise or no area at all; winding() tells the two apart.
bool Polygon2D::isCounterClockwise(const std::vector<Vec2>& pts) { return signedArea(pts) > 0.0; }

Polygon2D::Winding Polygon2D::winding(const std::vector<Vec2>& pts) {
    const double a = signedArea(pts);
    if (a > 0.0) return Winding::CounterClockwise;
    if (a < 0.0) return Winding::Clockwise;
    return Winding::Degenerate;
}

std::vector<Vec2> Polygon2D::makeCounterClockwise(std::vector<Vec2> pts) {
    // Reversing also changes which point comes first, so indices into the old order no longer fit.
    if (signedArea(pts) < 0.0) std::reverse(pts.begin(), pts.end());
    return pts;
}

bool Polygon2D::segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int d1 = sign(orient(c, d, a));
    int d2 = sign(orient(c, d, b));
    int d3 = sign(orient(a, b, c));
    int d4 = sign(orient(a, b, d));
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other. A zero
    // sign means an end lies on the other's line, and the tests below decide whether it touches.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

bool Polygon2D::isSimple(const std::vector<Vec2>& pts, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    const size_t n = pts.size();
    if (n < 3) return fail("fewer than 3 points");
    if (!allFinite(pts)) return fail("non-finite coordinate");
    for (size_t i = 0; i < n; ++i) {
        // Zero-length edges are refused first, because the fold test below needs a direction from
        // both edges.
        if (pts[i].x == pts[(i + 1) % n].x && pts[i].y == pts[(i + 1) % n].y)
            return fail("points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
                        " coincide");
    }
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            Vec2 c = pts[j], d = pts[(j + 1) % n];
            const bool nextTo = (j == i + 1);       // edge j starts where edge i ends (b == c)
            const bool wrapped = (i == 0 && j == n - 1);  // edge j ends where edge i starts
            if (nextTo || wrapped) {
                // Neighbours share one point; they overlap only when the far ends lie on
                // the same ray from it (the outline doubles back).
                Vec2 v = nextTo ? b : a;
                Vec2 p = nextTo ? a : b;
                Vec2 q = nextTo ? d : c;
                // With v at (0,0) and p at (3,0), q at (1,0) gives a product of 3, a fold; q at
                // (-1,0) gives -3, a straight run, which is allowed.
                if (orient(p, v, q) == 0.0 &&
                    (double(p.x) - v.x) * (double(q.x) - v.x) + (double(p.y) - v.y) * (double(q.y) - v.y) > 0.0)
                    return fail("edges " + std::to_string(i) + " and " + std::to_string(j) +
                                " fold back over each other");
                // Neighbours must not reach segmentsIntersect(), which would report their shared
                // point as a touch.
                continue;
            }
            if (segmentsIntersect(a, b, c, d))
                return fail("edges " + std::to_string(i) + " and " + std::to_string(j) + " cross");
        }
    }
    return true;
}

bool Polygon2D::isConvex(const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    if (n < 3 || !allFinite(pts)) return false;
    int turnSign = 0;
    double turning = 0.0;  // radians, summed exterior angles
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = pts[(i + n - 1) % n], c = pts[i], q = pts[(i + 1) % n];
        double ex = double(c.x) - p.x, ey = double(c.y) - p.y;
        double fx = double(q.x) - c.x, fy = double(q.y) - c.y;
        double cr = crossD(ex, ey, fx, fy);
        double dt = ex * fx + ey * fy;
        // A relative tolerance (sine of the turn): a straight run stored in floats wobbles by
        // about 1e-7, which must read as straight, not as a dent.
        double scale = std::sqrt((ex * ex + ey * ey) * (fx * fx + fy * fy));
        if (std::abs(cr) > 1e-6 * scale) {
            int s = sign(cr);
            if (turnSign != 0 && s != turnSign) return false;
            turnSign = s;
        } else if (dt < 0.0) {
            return false;  // a spike: the outline turns back on itself
        }
        turning += std::atan2(cr, dt);
    }
    // A square turns four quarters, 2 pi, or -2 pi when clockwise. A pentagram's five turns of 144
    // degrees make 4 pi and fail. A turnSign of 0 means no real corner was found.
    return turnSign != 0 && std::abs(std::abs(turning) - 2.0 * std::numbers::pi) < 1e-3;
}

Vec2 Polygon2D::centroid(const std::vector<Vec2>& pts) {
    if (pts.empty()) return {};
    double cx = 0.0, cy = 0.0, twiceArea = 0.0;
    const Vec2 o = pts[0];
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        double w = orient(o, pts[i], pts[i + 1]);
        twiceArea += w;
        // Each triangle's centroid relative to o is the sum of its other two corners over 3,
        // weighted by twice its area; dividing by twiceArea cancels the doubling. For a square of
        // side 2 from the origin, cx is 8 and twiceArea 8, giving 1.
        cx += w * ((double(pts[i].x) - o.x) + (double(pts[i + 1].x) - o.x)) / 3.0;
        cy += w * ((double(pts[i].y) - o.y) + (double(pts[i + 1].y) - o.y)) / 3.0;
    }
    // Also catches one or two points, for which the loop never ran and the division would be by
    // zero.
    if (std::abs(twiceArea) < 1e-12) {
        double mx = 0.0, my = 0.0;
        for (Vec2 p : pts) { mx += p.x; my += p.y; }
        return {float(mx / double(pts.size())), float(my / double(pts.size()))};
    }
    return {float(o.x + cx / twiceArea), float(o.y + cy / twiceArea)};
}

bool Polygon2D::containsPoint(const std::vector<Vec2>& pts, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vec2 a = pts[i], b = pts[j];
        // Counts edges crossed by a ray going right from p. Comparing strictly on both ends counts
        // a corner at the ray's height once, not twice, and skips horizontal edges, so the
        // division below never meets zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            double x = double(a.x) + (double(p.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
            if (double(p.x) < x) inside = !inside;
        }
    }
    return inside;
}

Polygon2D::Bounds Polygon2D::bounds(const std::vector<Vec2>& pts) {
    Bounds b;
    if (pts.empty()) return b;
    // Must start from a real point: the default box has min 1 and max 0, which would otherwise mix
    // into the result.
    b.min = b.max = pts[0];
    for (Vec2 p : pts) {
        b.min.x = std::min(b.min.x, p.x);
        b.min.y = std::min(b.min.y, p.y);
        b.max.x = std::max(b.max.x, p.x);
        b.max.y = std::max(b.max.y, p.y);
    }
    return b;
}

bool Polygon2D::allFinite(const std::vector<Vec2>& pts) {
    // True for an empty list, so callers check the point count separately.
    return std::all_of(pts.begin(), pts.end(), [](Vec2 p) { return p.isFinite(); });
}

float Polygon2D::distanceToLine(Vec2 p, Vec2 a, Vec2 b) {
    double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    if (len <= 0.0) return Vec2::distance(p, a);
    // Twice the area over the base is the height: a (0,0), b (4,0), p (1,3) gives 12 / 4 = 3.
    return float(std::abs(orient(a, b, p)) / len);
}

std::vector<Vec2> Polygon2D::cleaned(std::vector<Vec2> pts, float weldDistance,
                                     float collinearTolerance) {
    // Dropping a point can bring two others within weldDistance, and welding can straighten a
    // corner, so both steps repeat. Each repeat needs a removed point, so the loop ends.
    bool changed = true;
    while (changed) {
        changed = false;
        // Weld runs of near-equal points, keeping the first of each run.
        std::vector<Vec2> welded;
        welded.reserve(pts.size());
        for (Vec2 p : pts) {
            // Measured from the last kept point, not the previous one: at 0, 0.6 and 1.2 with a
            // weld distance of 1, only 0.6 goes.
            if (welded.empty() || Vec2::distance(p, welded.back()) >= weldDistance) welded.push_back(p);
        }
        while (welded.size() > 1 && Vec2::distance(welded.back(), welded.front()) < weldDistance)
            welded.pop_back();
        changed = welded.size() != pts.size();
        pts = std::move(welded);
        if (pts.size() < 3) break;

        // Drop points on the line through their neighbours; never two neighbours in one
        // pass, so each test is against points that stay.
        const size_t n = pts.size();
        std::vector<char> drop(n, 0);
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && drop[i - 1]) continue;
            // The last point is also a neighbour of the first. With B, C and D on a straight run
            // from A to E, one pass drops B and D, the next C.
            if (i == n - 1 && drop[0]) continue;
            if (distanceToLine(pts[i], pts[(i + n - 1) % n], pts[(i + 1) % n]) <= collinearTolerance)
                drop[i] = 1;
        }
        std::vector<Vec2> kept;
        kept.reserve(n);
        for (size_t i = 0; i < n; ++i)
            if (!drop[i]) kept.push_back(pts[i]);
        if (kept.size() != n) changed = true;
        pts = std::move(kept);
        if (pts.size() < 3) break;
    }
    return pts;
}

}  // namespace engine
