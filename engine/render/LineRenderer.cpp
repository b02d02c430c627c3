/*
 * Builds a polyline's triangle strip in screen space on each draw. draw turns the positions into
 * pixels, drops unusable points, then places two vertices at each remaining point, pushed apart
 * along the corner's miter, and joins each pair to the one before. boundsFor works in world units
 * and leaves room for the longest miter draw can produce.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {
constexpr float kMiterLimit = 3.f;
constexpr float kMinSegment = 1e-3f;  // pixels: shorter steps are dropped
}  // namespace

void LineRenderer::setPosition(size_t index, Vec3 p) {
    // Setting index 4 on an empty list makes five points; the four before it hold default values
    // and are part of the line until set.
    if (index >= positions.size()) positions.resize(index + 1);
    positions[index] = p;
}

WorldRect LineRenderer::boundsFor(const Affine2& world) const {
    if (positions.empty()) return WorldRect::around(world.apply({}));
    auto at = [&](const Vec3& p) { return useWorldSpace ? p.xy() : world.apply(p.xy()); };
    WorldRect r = WorldRect::around(at(positions.front()));
    for (const Vec3& p : positions) r.include(at(p));
    float w = std::max(std::fabs(startWidth), std::fabs(endWidth));
    if (!useWorldSpace) w *= std::sqrt(std::fabs(world.determinant()));
    // The margin is three half-widths, matching the miter cap: a width of 0.05 adds 0.075 on each
    // side.
    return r.expanded(w * kMiterLimit * 0.5f);
}

void LineRenderer::draw(RenderContext& context, const Affine2& world) {
    if (positions.size() < 2) return;
    const Affine2 toScreen = useWorldSpace ? context.worldToScreen() : context.worldToScreen() * world;
    float widthScale = context.pixelsPerUnit();
    if (!useWorldSpace) widthScale *= std::sqrt(std::fabs(world.determinant()));

    points_.clear();
    for (const Vec3& p : positions) {
        // A point that is not finite is left out, and its neighbours are joined directly.
        if (!p.isFinite()) continue;
        Vec2 s = toScreen.apply(p.xy());
        // Points that nearly coincide have no usable direction between them, which would spoil the
        // corner normals.
        if (points_.empty() || (s - points_.back()).length() > kMinSegment) points_.push_back(s);
    }
    // A loop whose last point repeats the first would otherwise get a zero-length closing segment.
    if (loop && points_.size() > 2 && (points_.front() - points_.back()).length() <= kMinSegment) points_.pop_back();
    const size_t n = points_.size();
    if (n < 2) return;

    auto& verts = context.scratchVertices();
    auto& idx = context.scratchIndices();
    // The scratch buffers are lent by the context and may hold an earlier user's data.
    verts.clear();
    idx.clear();
    const size_t count = loop ? n + 1 : n;  // a loop repeats its first point at the end
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        // Progress goes by point number, not by distance. A loop of 4 points has 5 pairs at 0,
        // 0.25, 0.5, 0.75 and 1, so its closing pair has the end width and colour.
        float t = count > 1 ? float(k) / float(count - 1) : 0.f;
        float half = 0.5f * widthScale * (startWidth + (endWidth - startWidth) * t);
        bool hasPrev = loop || k > 0, hasNext = loop || k + 1 < count;
        Vec2 p = points_[i];
        Vec2 dPrev = hasPrev ? (p - points_[(i + n - 1) % n]).normalized() : Vec2{};
        Vec2 dNext = hasNext ? (points_[(i + 1) % n] - p).normalized() : Vec2{};
        // An open end has only one segment, so using its direction twice gives a square end.
        if (!hasPrev) dPrev = dNext;
        if (!hasNext) dNext = dPrev;
        Vec2 nPrev{-dPrev.y, dPrev.x}, nNext{-dNext.y, dNext.x};
        Vec2 miter = (nPrev + nNext).normalized();
        float len = half;
        if (miter.sqrLength() < 0.5f) {
            miter = nNext;  // a full turn back: square the end off
        } else {
            float c = Vec2::dot(miter, nNext);
            // Dividing by the cosine keeps the line's width constant through the bend: a right
            // angle gives 1.41 half-widths. A sharp corner with cosine 0.25 would need 4 and is
            // cut to 3.
            len = c > 1.f / kMiterLimit ? half / c : half * kMiterLimit;
        }
        SDL_Color col = RenderContext::toSdl(Color::lerp(startColor, endColor, t));
        Vec2 a = p + miter * len, b = p - miter * len;
        verts.push_back({{a.x, a.y}, col, {0.f, 0.f}});
        verts.push_back({{b.x, b.y}, col, {0.f, 0.f}});
        if (k > 0) {
            // The last four vertices are the previous pair and this one; together they form the
            // quad's two triangles.
            int base = static_cast<int>(verts.size()) - 4;
            idx.insert(idx.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
        }
    }
    context.drawTriangles(nullptr, verts, &idx);
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("sortingLayer", &LineRenderer::sortingLayer)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

}  // namespace engine
