#pragma once
#include <vector>

#include "Geometry.h"

namespace assetgen {

// Turns shape parameters into flat outlines. `tol` is the largest distance, in the
// shape's own units, that a flattened curve may stray from the true one.
namespace outlines {

int segmentsFor(double radius, double tol);
std::vector<Vec2> ellipse(Vec2 c, double rx, double ry, double tol);
// Points along a circular arc from `fromDeg` to `toDeg` (counter-clockwise when to > from).
std::vector<Vec2> arc(Vec2 c, double r, double fromDeg, double toDeg, double tol);
std::vector<Vec2> roundedRect(Vec2 c, Vec2 size, double radius, double tol);
// A polygon whose corners are rounded by `round` (a quadratic curve from `round` before
// each corner to `round` after it, shortened on short edges).
std::vector<Vec2> roundedPolygon(const std::vector<Vec2>& pts, double round, double tol);
// A closed smooth curve that uses the points as the control polygon (quadratic B-spline
// through the edge midpoints): blobs, hair, clouds.
std::vector<Vec2> smoothClosed(const std::vector<Vec2>& pts, double tol);
// The same for an open line: it starts at the first point and ends at the last.
std::vector<Vec2> smoothOpen(const std::vector<Vec2>& pts, double tol);
std::vector<Vec2> star(Vec2 c, int points, double outer, double inner, double rotationDeg);

enum class Cap { Round, Butt };
// The area covered by a pen of width 2*halfWidth along the points, as a union of
// same-wound pieces (segments, round joins, caps): fill it with the non-zero rule.
Path stroke(const std::vector<Vec2>& pts, bool closed, double halfWidth, Cap cap, double tol);

}  // namespace outlines
}  // namespace assetgen
