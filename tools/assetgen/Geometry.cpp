/*
 * Affine maps and winding for outlines. transformed() maps each contour's points, then uses
 * signedArea() to restore the direction that its hole flag calls for.
 */
#include "Geometry.h"

#include <algorithm>
#include <numbers>

namespace assetgen {

Affine Affine::rotateDegrees(double deg) {
    double r = deg * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::operator*(const Affine& o) const {
    // The right-hand map's offset passes through this map's linear part: translate(5, 0) *
    // scale(2, 2) sends x = 1 to 7, the opposite order to 12.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Affine Affine::inverse() const {
    double det = determinant();
    // A map that flattens the plane has no inverse; the identity is returned instead.
    if (det == 0) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

double Affine::maxScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

double signedArea(const std::vector<Vec2>& pts) {
    double s = 0;
    // The modulo joins the last point to the first. Counter-clockwise outlines, with y up, give a
    // positive area.
    for (size_t i = 0, n = pts.size(); i < n; ++i) s += pts[i].cross(pts[(i + 1) % n]);
    return s * 0.5;
}

Path transformed(const Path& path, const Affine& m) {
    Path out;
    out.reserve(path.size());
    for (const Contour& c : path) {
        Contour t;
        t.hole = c.hole;
        t.points.reserve(c.points.size());
        for (Vec2 p : c.points) t.points.push_back(m.apply(p));
        double area = signedArea(t.points);
        if ((area < 0) != c.hole) std::reverse(t.points.begin(), t.points.end());
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace assetgen
