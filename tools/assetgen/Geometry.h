#pragma once
#include <cmath>
#include <vector>

namespace assetgen {

struct Vec2 {
    double x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    double dot(Vec2 o) const { return x * o.x + y * o.y; }
    double cross(Vec2 o) const { return x * o.y - y * o.x; }
    double length() const { return std::sqrt(x * x + y * y); }
};

// A 2x3 affine map: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine rotateDegrees(double deg);
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // this ∘ o: apply o first.
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
    double determinant() const { return a * d - b * c; }
    // How much the map stretches lengths at most: sets curve flattening.
    double maxScale() const;
};

// One closed outline. A hole is wound the other way once placed, so the non-zero rule cuts it out.
struct Contour {
    std::vector<Vec2> points;
    bool hole = false;
};
using Path = std::vector<Contour>;

double signedArea(const std::vector<Vec2>& pts);
// Applies the map and restores the winding every contour should have (mirrors flip it).
Path transformed(const Path& path, const Affine& m);

}  // namespace assetgen
