/*
 * Finds a paint's colour at a point by reducing the point to a position from 0 to 1 and blending
 * the two stops around it. The stops must be sorted for the search to work.
 */
#include "Paint.h"

#include <algorithm>

namespace assetgen {
namespace {
Rgba lerp(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Rgba Paint::at(Vec2 p) const {
    if (kind == Kind::Solid || stops.empty()) return color;
    double t;
    if (kind == Kind::Linear) {
        Vec2 d = to - from;
        double len2 = d.dot(d);
        // Projects p onto the gradient line; a line of no length counts as its start.
        t = len2 > 0 ? (p - from).dot(d) / len2 : 0;
    } else {
        t = radius > 0 ? (p - center).length() / radius : 0;
    }
    t = std::clamp(t, 0.0, 1.0);
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            double span = stops[i].at - stops[i - 1].at;
            // Between stops at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
            return lerp(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].at) / span : 1);
        }
    }
    return stops.back().color;
}

}  // namespace assetgen
