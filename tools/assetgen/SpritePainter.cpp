/*
 * Paints a sprite by turning its shapes into outlines in sample coordinates and sending the
 * rasterized spans to the canvas. paint builds the placements and starts paintLayer, which lays
 * down the dark rim from markSilhouette before drawShapes paints the shapes over it. drawShapes
 * recurses into groups and goes back to paintLayer for layer groups and included sprites, which
 * get a rim of their own. One Context serves the whole recursion, so nested content lands directly
 * in the same samples, in drawing order.
 */
#include "SpritePainter.h"

#include <cmath>

namespace assetgen {
namespace {
// Curve flattening tolerance, in samples rather than units, so curves look equally smooth at
// different scales.
constexpr double kToleranceSamples = 0.2;
constexpr int kMaxIncludeDepth = 16;

// Square root of the area scale: a 4 by 1 stretch gives 2. The absolute value matters because
// mirroring and the y flip make the determinant negative.
double lengthScale(const Affine& m) { return std::sqrt(std::abs(m.determinant())); }

std::vector<Vec2> transformedPoints(const std::vector<Vec2>& pts, const Affine& m) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(m.apply(p));
    return out;
}

void appendPath(Path& to, Path&& from) {
    for (Contour& c : from) to.push_back(std::move(c));
}

// The closed outlines of a shape in its own units (not for lines and stroked arcs).
Path localArea(const Shape& s, double tol) {
    using namespace outlines;
    switch (s.kind) {
        case Shape::Kind::Circle:
        case Shape::Kind::Ellipse: return {{ellipse(s.center, s.rx, s.ry, tol), false}};
        case Shape::Kind::Rect: return {{roundedRect(s.center, s.size, s.corner, tol), false}};
        case Shape::Kind::Poly:
            return {{s.smooth ? smoothClosed(s.points, tol) : roundedPolygon(s.points, s.corner, tol), false}};
        case Shape::Kind::Star:
            return {{roundedPolygon(star(s.center, s.count, s.rx, s.inner, 0), s.corner, tol), false}};
        case Shape::Kind::Ring:
            // The flag marks the inner contour as a hole.
            return {{ellipse(s.center, s.rx, s.rx, tol), false}, {ellipse(s.center, s.inner, s.inner, tol), true}};
        case Shape::Kind::Arc: {
            if (std::abs(s.toDeg - s.fromDeg) >= 360) return {{ellipse(s.center, s.rx, s.rx, tol), false}};
            std::vector<Vec2> pts = arc(s.center, s.rx, s.fromDeg, s.toDeg, tol);
            // Adding the centre turns the open arc into a wedge. A full turn returned above as a
            // plain disc, which has no need of a cut to its centre.
            pts.push_back(s.center);
            return {{pts, false}};
        }
        default: return {};
    }
}

bool isPen(const Shape& s) {
    return s.kind == Shape::Kind::Line || (s.kind == Shape::Kind::Arc && !s.pie);
}

}  // namespace

// The mirror sits between parent and transform, so a shape is first placed and then reflected
// across the parent's axis, not its own.
std::vector<Affine> placementsOf(const Shape& s, const Affine& parent) {
    std::vector<Affine> out{parent * s.transform};
    if (s.symmetric) out.push_back(parent * Affine::scale(-1, 1) * s.transform);
    return out;
}

// Returns the outline in sample coordinates, widened by `grow` samples on each side. Pens are
// stroked along their centre line after it has been transformed; other shapes are outlined in
// their own units and then transformed.
Path shapeArea(const Shape& s, const Affine& m, double grow) {
    double scale = lengthScale(m);
    double tolLocal = kToleranceSamples / std::max(m.maxScale(), 1e-9);
    if (isPen(s)) {
        std::vector<Vec2> centre;
        if (s.kind == Shape::Kind::Line) {
            centre = s.smooth ? (s.closed ? outlines::smoothClosed(s.points, tolLocal)
                                          : outlines::smoothOpen(s.points, tolLocal))
                              : s.points;
        } else {
            centre = outlines::arc(s.center, s.rx, s.fromDeg, s.toDeg, tolLocal);
        }
        double half = s.lineWidth * scale / 2 + grow;
        return outlines::stroke(transformedPoints(centre, m), s.kind == Shape::Kind::Line && s.closed, half,
                                grow > 0 ? outlines::Cap::Round : s.cap, kToleranceSamples);
    }
    Path area = transformed(localArea(s, tolLocal), m);
    if (grow > 0) {
        Path rim;
        for (const Contour& c : area)
            appendPath(rim, outlines::stroke(c.points, true, grow, outlines::Cap::Round, kToleranceSamples));
        // The grown hole of a ring shrinks; the rim strokes fill its edge, and the hole
        // itself stays open unless the growth closes it.
        appendPath(area, std::move(rim));
    }
    return area;
}

struct SpritePainter::Context {
    SampleCanvas canvas;
    Rasterizer raster;
};

Image SpritePainter::paint(const SpriteDef& sprite) const {
    const int ss = sprite.supersample;
    Context cx{SampleCanvas(sprite.width, sprite.height, ss), Rasterizer(sprite.width * ss, sprite.height * ss)};
    const double k = sprite.ppu * ss;
    // Units point up and rows count down, hence -k and 1 - pivot.y. For a 64 by 64 sprite at ppu
    // 32, supersample 4 and a centred pivot, k is 128 and the point (0.5, 0.25) lands on sample
    // (192, 96).
    Affine toSamples{k, 0, 0, -k, sprite.pivot.x * sprite.width * ss, (1 - sprite.pivot.y) * sprite.height * ss};
    std::vector<Affine> placements{toSamples};
    if (sprite.tileX || sprite.tileY) {
        // Drawn again one canvas over in each wrapping direction, so whatever crosses
        // an edge comes back in on the other side.
        const double w = double(sprite.width) * ss, h = double(sprite.height) * ss;
        const int rx = sprite.tileX ? 1 : 0, ry = sprite.tileY ? 1 : 0;
        // One wrapping axis gives three placements, two give nine with the corners. The centre is
        // skipped because it is already in the list.
        for (int dy = -ry; dy <= ry; ++dy)
            for (int dx = -rx; dx <= rx; ++dx)
                if (dx || dy) placements.push_back(Affine::translate({dx * w, dy * h}) * toSamples);
    }
    paintLayer(cx, sprite.shapes, placements, sprite.outlineWidth * ss, sprite.outlineColor, 0, sprite.ppu);
    return cx.canvas.resolve();
}

void SpritePainter::paintLayer(Context& cx, const std::vector<Shape>& shapes, const std::vector<Affine>& placements,
                               double outlineSamples, const Rgba& outlineColor, int depth, double ppu) const {
    // The silhouettes of the placements are gathered before the rim is painted, and the rim before
    // the shapes, so a wrapped copy's rim cannot cover a neighbour's fill. The shared mask is
    // finished with before drawShapes, where a nested layer may clear it.
    if (outlineSamples > 0) {
        cx.canvas.clearMask();
        for (const Affine& m : placements) markSilhouette(cx, shapes, m, outlineSamples);
        cx.canvas.paintMask(outlineColor);
    }
    for (const Affine& m : placements) drawShapes(cx, shapes, m, outlineSamples, outlineColor, depth, ppu);
}

void SpritePainter::markSilhouette(Context& cx, const std::vector<Shape>& shapes, const Affine& parent,
                                   double grow) const {
    auto mark = [&](int row, int x0, int x1) { cx.canvas.markSpan(row, x0, x1); };
    for (const Shape& s : shapes) {
        // Included sprites and layer groups are outlined by their own paintLayer call when drawn,
        // so marking them here would give them a second rim.
        if (s.kind == Shape::Kind::Sprite || (s.kind == Shape::Kind::Group && s.layer)) continue;
        for (const Affine& m : placementsOf(s, parent)) {
            if (s.kind == Shape::Kind::Group) {
                // What a clipping group paints never leaves its first shape.
                if (s.clip) markSilhouette(cx, {s.children.front()}, m, grow);
                else markSilhouette(cx, s.children, m, grow);
                continue;
            }
            if (!s.silhouette) continue;
            // A stroke reaches half its width past the boundary, so the rim is measured from the
            // stroke's outer edge. `grow` itself is in samples and does not scale with the shape.
            double strokeHalf = s.stroke ? s.strokeWidth * lengthScale(m) / 2 : 0;
            cx.raster.fill(shapeArea(s, m, grow + strokeHalf), mark);
        }
    }
}

void SpritePainter::drawShapes(Context& cx, const std::vector<Shape>& shapes, const Affine& parent,
                               double outlineSamples, const Rgba& outlineColor, int depth, double ppu) const {
    for (const Shape& s : shapes) {
        for (const Affine& m : placementsOf(s, parent)) {
            if (s.kind == Shape::Kind::Group && s.clip) {
                const Shape& bound = s.children.front();
                // The bounding shape is drawn before the clip is pushed, so the outer half of its
                // stroke survives. The clip then takes its bare area, and the remaining children
                // may cover the inner half of that stroke.
                drawShapes(cx, {bound}, m, outlineSamples, outlineColor, depth, ppu);
                cx.canvas.pushClip();
                // A symmetric bound marks both of its placements into the same clip, which allows
                // their union.
                for (const Affine& bm : placementsOf(bound, m))
                    cx.raster.fill(shapeArea(bound, bm, 0),
                                   [&cx](int row, int x0, int x1) { cx.canvas.markClip(row, x0, x1); });
                std::vector<Shape> rest(s.children.begin() + 1, s.children.end());
                drawShapes(cx, rest, m, outlineSamples, outlineColor, depth, ppu);
                cx.canvas.popClip();
                continue;
            }
            if (s.kind == Shape::Kind::Group) {
                if (s.layer) paintLayer(cx, s.children, {m}, outlineSamples, outlineColor, depth, ppu);
                else drawShapes(cx, s.children, m, outlineSamples, outlineColor, depth, ppu);
                continue;
            }
            if (s.kind == Shape::Kind::Sprite) {
                const SpriteDef* inc = lookup_ ? lookup_(s.spriteName) : nullptr;
                // An unresolved name draws nothing. Depth rises with includes, not groups, so
                // sprites that include each other stop after 16 levels.
                if (!inc || depth >= kMaxIncludeDepth) continue;
                // The included sprite keeps its own pixel size: its units are scaled by
                // the ratio of the two pixel densities, and its rim keeps its own width.
                double ratio = inc->ppu / ppu;
                paintLayer(cx, inc->shapes, {m * Affine::scale(ratio, ratio)},
                           inc->outlineWidth * cx.canvas.supersample(), inc->outlineColor, depth + 1, inc->ppu);
                continue;
            }
            // Takes sample positions back to the shape's own units, so a gradient moves and turns
            // with its shape. The sinks below hold references to this and to the paint, so they
            // must be used within this iteration.
            Affine toLocal = m.inverse();
            auto paintWith = [&](const Paint& p) {
                return [&cx, &p, &s, &toLocal](int row, int x0, int x1) {
                    cx.canvas.paintSpan(row, x0, x1, p, s.opacity, toLocal);
                };
            };
            if (s.fill) cx.raster.fill(shapeArea(s, m, 0), paintWith(*s.fill));
            if (s.stroke && s.strokeWidth > 0) {
                double half = s.strokeWidth * lengthScale(m) / 2;
                Path area = shapeArea(s, m, 0), pen;
                // Both edges of a ring are traced. The pieces are filled as one path, which keeps
                // a translucent stroke even where they overlap.
                for (const Contour& c : area)
                    appendPath(pen, outlines::stroke(c.points, true, half, outlines::Cap::Round, kToleranceSamples));
                cx.raster.fill(pen, paintWith(*s.stroke));
            }
        }
    }
}

}  // namespace assetgen
