#include "engine/geometry/EarClipping.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/geometry/Polygon2D.h"

namespace engine {

EarClipping::Result EarClipping::triangulate(const std::vector<Vec2>& input) {
    Result result;
    if (input.size() < 3) {
        result.error = "fewer than 3 points";
        return result;
    }
    if (!Polygon2D::allFinite(input)) {
        result.error = "non-finite coordinate";
        return result;
    }

    // Working list: input indices without consecutive repeats.
    std::vector<int> index;
    index.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        if (index.empty() || !(input[i].x == input[size_t(index.back())].x &&
                               input[i].y == input[size_t(index.back())].y))
            index.push_back(int(i));
    }
    while (index.size() > 1 && input[size_t(index.back())].x == input[size_t(index.front())].x &&
           input[size_t(index.back())].y == input[size_t(index.front())].y)
        index.pop_back();

    std::vector<Vec2> pts;
    pts.reserve(index.size());
    for (int i : index) pts.push_back(input[size_t(i)]);
    std::string why;
    if (!Polygon2D::isSimple(pts, &why)) {
        result.error = "not a simple polygon: " + why;
        return result;
    }
    // Work counter-clockwise so "convex" is simply a left turn.
    if (Polygon2D::signedArea(pts) < 0.0) {
        std::reverse(pts.begin(), pts.end());
        std::reverse(index.begin(), index.end());
    }

    const int n = int(pts.size());
    std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        prev[size_t(i)] = (i + n - 1) % n;
        next[size_t(i)] = (i + 1) % n;
    }
    auto at = [&](int i) { return pts[size_t(i)]; };
    auto convex = [&](int i) { return Polygon2D::orient(at(prev[size_t(i)]), at(i), at(next[size_t(i)])) > 0.0; };
    // An ear's triangle holds no other remaining point, not even on its diagonal. Only
    // points that are not strictly convex need testing: if any point lies inside, one of
    // those does.
    auto isEar = [&](int i) {
        if (!convex(i)) return false;
        const int a = prev[size_t(i)], c = next[size_t(i)];
        const Vec2 pa = at(a), pb = at(i), pc = at(c);
        for (int j = next[size_t(c)]; j != a; j = next[size_t(j)]) {
            if (convex(j)) continue;
            const Vec2 p = at(j);
            if (Polygon2D::orient(pa, pb, p) >= 0.0 && Polygon2D::orient(pb, pc, p) >= 0.0 &&
                Polygon2D::orient(pc, pa, p) >= 0.0)
                return false;
        }
        return true;
    };

    result.triangles.reserve(size_t(n - 2));
    int remaining = n;
    int cursor = 0;
    int misses = 0;  // points visited since the last ear
    while (remaining > 3) {
        if (isEar(cursor)) {
            // fall through to clipping below
        } else if (++misses <= remaining) {
            cursor = next[size_t(cursor)];
            continue;
        } else {
            // A full lap without an ear only happens through rounding on a nearly
            // degenerate outline: clip the widest convex corner so the work finishes.
            int best = -1;
            double bestTurn = 0.0;
            int j = cursor;
            for (int k = 0; k < remaining; ++k, j = next[size_t(j)]) {
                double turn = Polygon2D::orient(at(prev[size_t(j)]), at(j), at(next[size_t(j)]));
                if (turn > bestTurn) { bestTurn = turn; best = j; }
            }
            if (best < 0) {
                // Only a folded, zero-area remainder has no convex corner: refuse it whole
                // rather than hand back a mesh with a hole.
                result.triangles.clear();
                result.error = "no convex corner left with " + std::to_string(remaining) +
                               " points (the outline is degenerate)";
                Log::line("EarClipping: " + result.error);
                return result;
            }
            cursor = best;
        }
        const int a = prev[size_t(cursor)], c = next[size_t(cursor)];
        result.triangles.push_back({index[size_t(a)], index[size_t(cursor)], index[size_t(c)]});
        next[size_t(a)] = c;
        prev[size_t(c)] = a;
        --remaining;
        misses = 0;
        cursor = a;  // the neighbours changed shape: they are the likeliest next ears
    }
    const int a = prev[size_t(cursor)], c = next[size_t(cursor)];
    result.triangles.push_back({index[size_t(a)], index[size_t(cursor)], index[size_t(c)]});
    return result;
}

}  // namespace engine
