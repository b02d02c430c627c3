#pragma once
#include <functional>
#include <vector>

#include "Geometry.h"

namespace assetgen {

// Scan-converts outlines with the non-zero winding rule on a grid of samples, one sample
// at the centre of each cell. Each covered run of a row is reported once, so a shape
// with overlapping pieces (a stroke's segments and joins) is still painted only once.
class Rasterizer {
public:
    using SpanSink = std::function<void(int row, int x0, int x1)>;  // samples [x0, x1)

    Rasterizer(int width, int height) : width_(width), height_(height) {}
    void fill(const Path& path, const SpanSink& sink);

private:
    struct Edge {
        double yTop, yBottom, xAtTop, slope;
        int winding;
    };
    int width_, height_;
    std::vector<Edge> edges_;
    std::vector<size_t> active_;
    std::vector<std::pair<double, int>> crossings_;
};

}  // namespace assetgen
