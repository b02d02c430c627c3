/*
 * Flattens circles, rounded shapes, smooth curves and pen strokes into point lists. Round shapes
 * take their point count from segmentsFor(), and the corner and smoothing functions share
 * quadratic(), both driven by the tolerance. Closed outlines leave out a repeated last point,
 * since whoever uses them joins the last point to the first. stroke() builds its area from
 * overlapping pieces instead of tracing one outline.
 */
#include "Outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::outlines {
namespace {
constexpr double kPi = std::numbers::pi;

void quadratic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, double tol, bool includeStart) {
    // Flatness of a quadratic: the control point's distance from the chord, halved.
    double dev = ((p0 + p2) * 0.5 - p1).length() * 0.5;
    // The curve's middle strays by dev from its chord, and n pieces cut that by n squared, hence
    // the root; 1.5 adds margin. With dev 1 and tol 0.25 this gives 2 * 1.5 = 3 pieces. The floor
    // on tol avoids a division by zero.
    int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dev / std::max(tol, 1e-9)) * 1.5)), 1, 64);
    // Callers chaining curves pass false, because the previous curve already ended on p0.
    for (int i = includeStart ? 0 : 1; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        out.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
}
}  // namespace

int segmentsFor(double radius, double tol) {
    if (radius <= tol) return 8;
    // A chord spanning angle s leaves a gap of radius * (1 - cos(s / 2)); this solves for the s
    // whose gap is tol. Radius 10 with tol 0.1 gives about 0.283 radians, so 23 segments. The cap
    // of 512 wins over tol on very large circles.
    double step = 2 * std::acos(std::max(-1.0, 1 - tol / radius));
    return std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), 8, 512);
}

std::vector<Vec2> ellipse(Vec2 c, double rx, double ry, double tol) {
    int n = segmentsFor(std::max(rx, ry), tol);
    std::vector<Vec2> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        double t = 2 * kPi * i / n;
        pts.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return pts;
}

std::vector<Vec2> arc(Vec2 c, double r, double fromDeg, double toDeg, double tol) {
    double sweep = (toDeg - fromDeg) * kPi / 180;
    // The arc takes its share of the full circle's segments: a quarter of 23 is 5.75, so 6 pieces.
    // Both ends are included, which makes 7 points.
    int n = std::max(2, static_cast<int>(std::ceil(segmentsFor(r, tol) * std::abs(sweep) / (2 * kPi))));
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        double t = fromDeg * kPi / 180 + sweep * i / n;
        pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return pts;
}

std::vector<Vec2> roundedRect(Vec2 c, Vec2 size, double radius, double tol) {
    double hw = size.x / 2, hh = size.y / 2;
    // A 10 by 4 rectangle asked for radius 3 gets 2, so the arcs on its short sides just meet.
    radius = std::clamp(radius, 0.0, std::min(hw, hh));
    if (radius <= 0) return {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
    std::vector<Vec2> pts;
    // The order of the centres must match the arc angles below: the first arc runs from -90 to 0
    // degrees, so its centre is at high x and low y. The straight sides appear where one arc's end
    // joins the next one's start.
    const Vec2 centres[4] = {{c.x + hw - radius, c.y - hh + radius}, {c.x + hw - radius, c.y + hh - radius},
                             {c.x - hw + radius, c.y + hh - radius}, {c.x - hw + radius, c.y - hh + radius}};
    for (int k = 0; k < 4; ++k) {
        auto a = arc(centres[k], radius, -90 + 90 * k, 90 * k, tol);
        pts.insert(pts.end(), a.begin(), a.end());
    }
    return pts;
}

std::vector<Vec2> roundedPolygon(const std::vector<Vec2>& pts, double round, double tol) {
    size_t n = pts.size();
    if (round <= 0 || n < 3) return pts;
    std::vector<Vec2> out;
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
        Vec2 a = prev - cur, b = next - cur;
        double la = a.length(), lb = b.length();
        if (la <= 0 || lb <= 0) continue;
        // Never eat more than half of an edge, so neighbouring corners do not cross.
        double ra = std::min(round, la / 2), rb = std::min(round, lb / 2);
        // On an edge of length 4, round 3 is cut to 2, so the curves from both ends meet at its
        // middle.
        quadratic(out, cur + a * (ra / la), cur, cur + b * (rb / lb), tol, true);
    }
    return out;
}

std::vector<Vec2> smoothClosed(const std::vector<Vec2>& pts, double tol) {
    size_t n = pts.size();
    if (n < 3) return pts;
    std::vector<Vec2> out;
    for (size_t i = 0; i < n; ++i) {
        // Each piece runs from edge midpoint to edge midpoint with the corner as control point, so
        // neighbours share a point and a direction there.
        Vec2 p0 = (pts[(i + n - 1) % n] + pts[i]) * 0.5, p2 = (pts[i] + pts[(i + 1) % n]) * 0.5;
        quadratic(out, p0, pts[i], p2, tol, i == 0);
    }
    if (out.size() > 1) out.pop_back();  // the last point repeats the first
    return out;
}

std::vector<Vec2> smoothOpen(const std::vector<Vec2>& pts, double tol) {
    size_t n = pts.size();
    if (n < 3) return pts;
    std::vector<Vec2> out{pts[0]};
    for (size_t i = 1; i + 1 < n; ++i) {
        // The first and last pieces are pinned to the end points instead of midpoints. With three
        // points both cases hold, and one curve spans the whole line.
        Vec2 p0 = i == 1 ? pts[0] : (pts[i - 1] + pts[i]) * 0.5;
        Vec2 p2 = i + 2 == n ? pts[n - 1] : (pts[i] + pts[i + 1]) * 0.5;
        quadratic(out, p0, pts[i], p2, tol, false);
    }
    return out;
}

std::vector<Vec2> star(Vec2 c, int points, double outer, double inner, double rotationDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        // Starts at 90 degrees with an outer point; five points give ten corners 36 degrees apart.
        double t = (90 + rotationDeg) * kPi / 180 + kPi * i / points;
        pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return pts;
}

Path stroke(const std::vector<Vec2>& pts, bool closed, double h, Cap cap, double tol) {
    Path out;
    size_t n = pts.size();
    if (n == 0 || h <= 0) return out;
    auto disc = [&](Vec2 c) { out.push_back({ellipse(c, h, h, tol), false}); };
    if (n == 1) {
        if (cap == Cap::Round) disc(pts[0]);
        return out;
    }
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % n], d = q - p;
        double len = d.length();
        if (len <= 0) continue;
        Vec2 nrm{-d.y / len * h, d.x / len * h};
        // This corner order always gives a positive area, like the discs, so overlapping pieces
        // add up under the non-zero rule instead of cancelling.
        out.push_back({{p + nrm, p - nrm, q - nrm, q + nrm}, false});
    }
    // Joins: only where the line turns enough for a gap to show between the pieces.
    for (size_t i = 0; i < n; ++i) {
        bool end = !closed && (i == 0 || i == n - 1);
        if (end) {
            if (cap == Cap::Round) disc(pts[i]);
            continue;
        }
        Vec2 a = pts[i] - pts[(i + n - 1) % n], b = pts[(i + 1) % n] - pts[i];
        double la = a.length(), lb = b.length();
        if (la <= 0 || lb <= 0) continue;
        double cosTurn = a.dot(b) / (la * lb);
        // Turns beyond about 10 degrees always get a disc. Gentler ones depend on width: at 5
        // degrees and tol 0.1, h = 10 gives 0.038 against 0.05 and is skipped, while h = 20 gives
        // 0.076 and gets one.
        if (cosTurn < 0.985 || h * (1 - cosTurn) > tol * 0.5) disc(pts[i]);
    }
    return out;
}

}  // namespace assetgen::outlines
