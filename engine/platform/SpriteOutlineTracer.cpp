#include "engine/platform/SpriteOutlineTracer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/geometry/Polygon2D.h"

namespace engine {
namespace {

// One directed pixel edge of the boundary, solid on its left.
struct Edge {
    int from = 0;  // vertex index: x + y * (width + 1), y up
    int to = 0;
    int dx = 0, dy = 0;
    bool used = false;
};

// Drops the corners of straight runs: a pixel-edge loop has one point per pixel step.
std::vector<Vec2> withoutStraightRuns(const std::vector<Vec2>& loop) {
    std::vector<Vec2> out;
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
        if (Vec2::cross(b - a, c - b) != 0.f) out.push_back(b);
    }
    return out;
}

}  // namespace

std::vector<uint8_t> SpriteOutlineTracer::alphaOf(SDL_Surface* surface) {
    std::vector<uint8_t> alpha;
    if (!surface || surface->w <= 0 || surface->h <= 0) return alpha;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return alpha;
    const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
    alpha.resize(size_t(argb->w) * size_t(argb->h));
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) alpha[size_t(y) * size_t(argb->w) + size_t(x)] = uint8_t(row[x] >> 24);
    }
    if (locked) SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return alpha;
}

std::vector<Vec2> SpriteOutlineTracer::trace(SDL_Surface* surface, const Options& options) {
    if (!surface) return {};
    return trace(alphaOf(surface), surface->w, surface->h, options);
}

std::vector<Vec2> SpriteOutlineTracer::trace(const std::vector<uint8_t>& alpha, int width, int height,
                                             const Options& options) {
    if (width <= 0 || height <= 0 || alpha.size() != size_t(width) * size_t(height)) return {};
    const float threshold = std::clamp(options.alphaThreshold, 0.f, 1.f) * 255.f;
    // solid(x, r) with r counted from the bottom row, so the loops come out y up.
    auto solid = [&](int x, int r) {
        if (x < 0 || r < 0 || x >= width || r >= height) return false;
        return float(alpha[size_t(height - 1 - r) * size_t(width) + size_t(x)]) >= std::max(threshold, 1.f);
    };
    const int stride = width + 1;
    auto vertex = [stride](int x, int y) { return x + y * stride; };

    std::vector<Edge> edges;
    std::vector<std::vector<int>> outgoing(size_t(stride) * size_t(height + 1));
    auto add = [&](int x0, int y0, int x1, int y1) {
        Edge e{vertex(x0, y0), vertex(x1, y1), x1 - x0, y1 - y0};
        outgoing[size_t(e.from)].push_back(int(edges.size()));
        edges.push_back(e);
    };
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            if (!solid(x, r)) continue;
            if (!solid(x, r - 1)) add(x, r, x + 1, r);              // bottom, going right
            if (!solid(x + 1, r)) add(x + 1, r, x + 1, r + 1);      // right, going up
            if (!solid(x, r + 1)) add(x + 1, r + 1, x, r + 1);      // top, going left
            if (!solid(x - 1, r)) add(x, r + 1, x, r);              // left, going down
        }

    std::vector<Vec2> best;
    double bestArea = 0.0;
    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        std::vector<Vec2> loop;
        size_t e = start;
        for (size_t guard = 0; guard <= edges.size(); ++guard) {
            Edge& cur = edges[e];
            cur.used = true;
            loop.push_back({float(cur.from % stride), float(cur.from / stride)});
            // At a corner shared by two diagonal solid pixels, turn left: the walk stays
            // round its own pixel, so no loop ever touches itself.
            const auto& next = outgoing[size_t(cur.to)];
            size_t chosen = size_t(next.front());
            if (next.size() > 1)
                for (int candidate : next) {
                    const Edge& c = edges[size_t(candidate)];
                    if (cur.dx * c.dy - cur.dy * c.dx > 0) chosen = size_t(candidate);
                }
            e = chosen;
            if (e == start) break;
        }
        const double area = Polygon2D::signedArea(loop);
        if (area > bestArea) {
            bestArea = area;
            best = std::move(loop);
        }
    }
    if (best.size() < 3) return {};

    std::vector<Vec2> simple = thinClosed(withoutStraightRuns(best), options.minCornerArea, options.maxVertices);
    if (simple.size() < 3 || !Polygon2D::isSimple(simple)) return {};
    return Polygon2D::makeCounterClockwise(std::move(simple));
}

std::vector<Vec2> SpriteOutlineTracer::thinClosed(std::vector<Vec2> loop, float minCornerArea, int maxVertices) {
    const size_t most = size_t(std::max(3, maxVertices));
    auto cornerArea = [&loop](size_t i) {
        const size_t n = loop.size();
        return std::abs(Polygon2D::orient(loop[(i + n - 1) % n], loop[i], loop[(i + 1) % n])) * 0.5;
    };
    // O(n^2) over the few hundred corners of a sprite's edge: run once, when a sprite breaks.
    while (loop.size() > 3) {
        size_t weakest = 0;
        double smallest = cornerArea(0);
        for (size_t i = 1; i < loop.size(); ++i) {
            const double a = cornerArea(i);
            if (a < smallest) {
                smallest = a;
                weakest = i;
            }
        }
        if (loop.size() <= most && smallest > double(minCornerArea)) break;
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(weakest));
    }
    return loop;
}

}  // namespace engine
