#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace geometrytest {

using engine::Vec2;
using Outline = std::vector<Vec2>;

struct NamedOutline {
    std::string name;
    Outline points;
    double area;  // known exactly from the construction
};

inline Outline reversed(Outline pts) {
    std::reverse(pts.begin(), pts.end());
    return pts;
}

inline Outline regularPolygon(int n, float radius, Vec2 centre = {}) {
    Outline pts;
    for (int i = 0; i < n; ++i) {
        const float a = 2.f * std::numbers::pi_v<float> * float(i) / float(n);
        pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return pts;
}

// Concave outlines with many reflex corners, counter-clockwise unless named "cw".
inline std::vector<NamedOutline> concaveOutlines() {
    std::vector<NamedOutline> list;
    list.push_back({"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0});
    list.push_back({"U cw", reversed({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}), 7.0});
    // Comb: a 5 x 1 base with five 0.5-wide teeth of height 2 on top; (0, 1) is a
    // straight-run point of the left edge.
    Outline comb{{0, 0}, {5, 0}, {5, 1}};
    for (int t = 4; t >= 0; --t) {
        const float x = float(t);
        comb.insert(comb.end(), {{x + 0.5f, 1.f}, {x + 0.5f, 3.f}, {x, 3.f}, {x, 1.f}});
    }
    list.push_back({"comb", comb, 5.0 + 5 * 0.5 * 2.0});
    // A 12-point star, radii 1 and 0.4: twelve triangles of the centre, 30 degrees apart.
    Outline star;
    for (int i = 0; i < 12; ++i) {
        const float a = 2.f * std::numbers::pi_v<float> * float(i) / 12.f;
        star.push_back(Vec2{std::cos(a), std::sin(a)} * (i % 2 ? 0.4f : 1.f));
    }
    list.push_back({"star", star, 12.0 * 0.5 * 0.4 * 1.0 * std::sin(std::numbers::pi / 6.0)});
    // Collinear points along the bottom edge and a notch: straight runs must survive.
    list.push_back({"notched with straight runs",
                    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 2}, {2.5f, 2}, {2, 1}, {1.5f, 2}, {0, 2}},
                    8.0 - 0.5});
    return list;
}

// Deterministic generator with the same float mapping as engine::Random.
class OutlineGenerator {
public:
    explicit OutlineGenerator(uint64_t seed) : gen_(seed) {}

    float value() { return float(gen_() >> 40) / float((1u << 24) - 1); }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

    // Star-shaped about the origin, so simple: random angles (some nearly equal, to make
    // close points) and radii. Either winding.
    Outline star(int n, float scale) {
        std::vector<float> angles;
        for (int i = 0; i < n; ++i) angles.push_back(range(0.f, 2.f * std::numbers::pi_v<float>));
        std::sort(angles.begin(), angles.end());
        angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
        Outline pts;
        for (float a : angles) pts.push_back(Vec2{std::cos(a), std::sin(a)} * (scale * range(0.15f, 1.f)));
        if (value() < 0.5f) std::reverse(pts.begin(), pts.end());
        return pts;
    }

    // A base bar with teeth of random width, gap and height: many reflex corners.
    Outline comb(int teeth, float scale) {
        Outline top;
        float x = 0.f;
        for (int t = 0; t < teeth; ++t) {
            const float gap = range(0.05f, 0.5f) * scale, width = range(0.05f, 0.5f) * scale;
            const float h = range(0.2f, 2.f) * scale;
            x += gap;
            top.insert(top.end(), {{x, 0.3f * scale}, {x, 0.3f * scale + h}, {x + width, 0.3f * scale + h},
                                   {x + width, 0.3f * scale}});
            x += width;
        }
        x += range(0.05f, 0.5f) * scale;
        Outline pts{{0.f, 0.f}, {x, 0.f}};
        for (auto it = top.rbegin(); it != top.rend(); ++it) pts.push_back(*it);
        pts.push_back({0.f, 0.3f * scale});
        if (value() < 0.5f) std::reverse(pts.begin(), pts.end());
        return pts;
    }

    // A thick spiral arm: an outer and an inner spiral joined at both ends.
    Outline spiral(int samples, float scale) {
        const float turns = range(1.f, 2.5f);
        const float width = range(0.15f, 0.3f);
        Outline outer, inner;
        for (int i = 0; i <= samples; ++i) {
            const float t = float(i) / float(samples);
            const float a = t * turns * 2.f * std::numbers::pi_v<float>;
            const float r = 0.3f + t * turns;  // grows by 1 per turn: arms never meet
            const Vec2 dir{std::cos(a), std::sin(a)};
            outer.push_back(dir * (r + width) * scale);
            inner.push_back(dir * r * scale);
        }
        Outline pts = outer;
        pts.insert(pts.end(), inner.rbegin(), inner.rend());
        return pts;
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace geometrytest
