/*
 * Fills a path row by row under the non-zero rule, sampling at pixel centres and handing each
 * covered run to the sink. Edges sorted by top enter the active list as rows reach them and leave
 * once passed; their crossings, sorted by x, open and close the spans. The edge, active and
 * crossing lists are kept between calls, so one instance must not fill on two threads at once.
 */
#include "Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void Rasterizer::fill(const Path& path, const SpanSink& sink) {
    edges_.clear();
    for (const Contour& c : path) {
        size_t n = c.points.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            Vec2 p = c.points[i], q = c.points[(i + 1) % n];
            // Horizontal edges cross no row centre and would divide by zero in the slope.
            if (p.y == q.y || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y))
                continue;
            // The direction is noted before the swap, which loses it.
            int w = q.y > p.y ? 1 : -1;
            if (p.y > q.y) std::swap(p, q);
            edges_.push_back({p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y), w});
        }
    }
    if (edges_.empty()) return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });

    double minY = edges_.front().yTop, maxY = minY;
    for (const Edge& e : edges_) maxY = std::max(maxY, e.yBottom);
    // The first row whose centre is not above the path: minY 2.3 gives row 2, minY 2.6 gives row
    // 3.
    int rowStart = std::max(0, static_cast<int>(std::ceil(minY - 0.5)));
    int rowEnd = std::min(height_, static_cast<int>(std::ceil(maxY - 0.5)));

    active_.clear();
    size_t next = 0;
    for (int row = rowStart; row < rowEnd; ++row) {
        double yc = row + 0.5;
        while (next < edges_.size() && edges_[next].yTop <= yc) active_.push_back(next++);
        // An edge covers rows whose centre lies in [yTop, yBottom).
        active_.erase(std::remove_if(active_.begin(), active_.end(), [&](size_t i) { return edges_[i].yBottom <= yc; }),
                      active_.end());
        crossings_.clear();
        for (size_t i : active_) {
            const Edge& e = edges_[i];
            if (yc < e.yTop) continue;
            // Computed from the edge's top each time, so it also works for edges that began above
            // row 0 and gathers no rounding drift.
            crossings_.emplace_back(e.xAtTop + (yc - e.yTop) * e.slope, e.winding);
        }
        if (crossings_.size() < 2) continue;
        std::sort(crossings_.begin(), crossings_.end());
        int winding = 0;
        double spanStart = 0;
        for (auto [x, w] : crossings_) {
            int before = winding;
            winding += w;
            // Two overlapping shapes wound alike count 0, 1, 2, 1, 0 and give one span; a hole
            // makes it 0, 1, 0, 1, 0 and gives two.
            if (before == 0 && winding != 0) {
                spanStart = x;
            } else if (before != 0 && winding == 0) {
                // Samples whose centre x + 0.5 lies in [spanStart, x).
                int x0 = std::max(0, static_cast<int>(std::ceil(spanStart - 0.5)));
                // The end is exclusive: a span from 1.2 to 3.7 gives 1 and 4, covering columns 1
                // to 3.
                int x1 = std::min(width_, static_cast<int>(std::ceil(x - 0.5)));
                if (x1 > x0) sink(row, x0, x1);
            }
        }
    }
}

}  // namespace assetgen
