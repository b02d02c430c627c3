/*
 * Draws a triangle mesh, plain or filled with a repeating sprite. The setters only store their
 * data and mark it dirty; the next draw or preparedTriangleCount runs prepare, which expands the
 * mesh into three positions and texture coordinates per triangle in local space. draw then
 * transforms that prepared list to the screen each time, so moving the object or the camera does
 * not rebuild it.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/MeshTiler.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// Replaces all three lists before the next rebuild, so indices and vertices that belong together
// are never prepared half changed.
void MeshRenderer::setMesh(std::vector<Vec2> vertices, std::vector<int> triangles, std::vector<Vec2> uvs) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    uvs_ = std::move(uvs);
    dirty_ = true;
}

void MeshRenderer::setVertices(std::vector<Vec2> vertices) {
    vertices_ = std::move(vertices);
    dirty_ = true;
}

void MeshRenderer::setTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    dirty_ = true;
}

void MeshRenderer::setUvs(std::vector<Vec2> uvs) {
    uvs_ = std::move(uvs);
    dirty_ = true;
}

void MeshRenderer::setSprite(SpriteRef sprite) {
    sprite_ = std::move(sprite);
    // The image is kept apart from its texture, which draw asks for per device.
    image_ = sprite_.empty() ? nullptr : SpriteLibrary::get(sprite_.name);
    // Tiling takes its cell size from the image, so a new sprite needs a rebuild as well.
    dirty_ = true;
}

void MeshRenderer::setTiled(bool tiled) {
    tiled_ = tiled;
    dirty_ = true;
}

void MeshRenderer::setTileMultiplier(float multiplier) {
    tileMultiplier_ = multiplier;
    dirty_ = true;
}

// Counts the triangles that are drawn: after tiling these are the split pieces, and skipped
// triangles are not included.
size_t MeshRenderer::preparedTriangleCount() {
    if (dirty_) prepare();
    return drawPositions_.size() / 3;
}

void MeshRenderer::prepare() {
    // Cleared even when the mesh turns out to be faulty, so its log lines appear once per change
    // and not every frame.
    dirty_ = false;
    drawPositions_.clear();
    drawUvs_.clear();
    if (triangles_.size() % 3 != 0)
        Log::line("mesh of " + gameObject().path() + ": the triangle list is not a multiple of 3");

    localBounds_ = WorldRect{};
    bool first = true;
    for (Vec2 v : vertices_) {
        if (!v.isFinite()) continue;
        // The first finite vertex starts the box, so the default rectangle does not stretch it.
        if (first) localBounds_ = WorldRect::around(v);
        else localBounds_.include(v);
        first = false;
    }

    if (tiled_ && image_) {
        // A multiplier that is not finite or is close to zero would give an unusable cell size, so
        // it counts as 1.
        float mult = std::isfinite(tileMultiplier_) && tileMultiplier_ > 1e-3f ? tileMultiplier_ : 1.f;
        // A 128 pixel wide image at 64 pixels per unit covers 2 units; a multiplier of 2 halves
        // the cell to 1 unit, so the picture repeats twice as often.
        Vec2 cell{image_->width() / (image_->pixelsPerUnit() * mult), image_->height() / (image_->pixelsPerUnit() * mult)};
        MeshTiler::Result split = MeshTiler::split(vertices_, triangles_, cell);
        if (split.truncated) Log::line("mesh of " + gameObject().path() + " has too many tiles: cut short");
        drawPositions_ = std::move(split.positions);
        drawUvs_.reserve(split.uvs.size());
        for (Vec2 uv : split.uvs) drawUvs_.push_back({uv.x, uv.y});
        // The tiled path takes its texture coordinates from the split, so uvs_ is not used.
        // Without an image the mesh falls through to the plain path below.
        return;
    }

    // Own coordinates count only when there is one per vertex; otherwise the picture is stretched
    // once over the mesh's bounds.
    const bool ownUvs = uvs_.size() == vertices_.size();
    const Vec2 size = localBounds_.size();
    const int nv = static_cast<int>(vertices_.size());
    bool reported = false;
    // Leftover indices are ignored: a list of 7 gives two triangles.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int ids[3] = {triangles_[t], triangles_[t + 1], triangles_[t + 2]};
        bool ok = true;
        // The range checks must come before the finite check, which reads the vertex.
        for (int i : ids) ok = ok && i >= 0 && i < nv && vertices_[static_cast<size_t>(i)].isFinite();
        if (!ok) {
            if (!reported) Log::line("mesh of " + gameObject().path() + ": a triangle refers to a missing vertex");
            reported = true;
            continue;
        }
        for (int i : ids) {
            Vec2 v = vertices_[static_cast<size_t>(i)];
            drawPositions_.push_back(v);
            // For a square from (-1, -1) to (1, 1), the top left corner gets (0, 0) and the bottom
            // right (1, 1): v is flipped because picture rows run downwards. An axis without
            // extent gets 0 instead of a division by zero.
            Vec2 uv = ownUvs ? uvs_[static_cast<size_t>(i)]
                             : Vec2{size.x > 0.f ? (v.x - localBounds_.min.x) / size.x : 0.f,
                                    size.y > 0.f ? 1.f - (v.y - localBounds_.min.y) / size.y : 0.f};
            drawUvs_.push_back({uv.x, uv.y});
        }
    }
}

// Covers every finite vertex, including those no triangle uses, so it can be larger than what is
// drawn.
WorldRect MeshRenderer::boundsFor(const Affine2& world) const {
    if (vertices_.empty()) return WorldRect::around(world.apply({}));
    // The bounds of the vertices; worked out here too so they are right before a draw.
    WorldRect local = WorldRect::around(vertices_.front().isFinite() ? vertices_.front() : Vec2{});
    for (Vec2 v : vertices_)
        if (v.isFinite()) local.include(v);
    return WorldRect::transformed(world, local);
}

void MeshRenderer::draw(RenderContext& context, const Affine2& world) {
    if (dirty_) prepare();
    // Covers an empty or fully rejected mesh as well as a fully transparent one.
    if (drawPositions_.empty() || color.a <= 0.f) return;
    SDL_Texture* texture = image_ ? image_->texture(context.device()) : nullptr;
    const Affine2 m = context.worldToScreen() * world;
    const SDL_Color c = RenderContext::toSdl(color);
    screen_.resize(drawPositions_.size());
    for (size_t i = 0; i < drawPositions_.size(); ++i) {
        // Whole pixels: SDL's software renderer leaves cracks between pieces that share an
        // upright edge at a fractional position; pieces of one mesh share their vertices, so
        // rounding keeps them watertight.
        Vec2 p = m.apply(drawPositions_[i]);
        p = {std::round(p.x), std::round(p.y)};
        // Without a texture the mesh is still drawn, in its plain colour.
        screen_[i] = SDL_Vertex{{p.x, p.y}, c, texture ? drawUvs_[i] : SDL_FPoint{0.f, 0.f}};
    }
    // No index list is needed, since prepare already repeated shared vertices for each triangle.
    context.drawTriangles(texture, screen_, nullptr);
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    // Mesh data goes through the setters so that loading it marks the mesh dirty; color is a plain
    // field because draw reads it afresh each time.
    t.property("vertices", &MeshRenderer::setVertices)
        .property("triangles", &MeshRenderer::setTriangles)
        .property("uvs", &MeshRenderer::setUvs)
        .property("sprite", &MeshRenderer::setSprite)
        .property("tiled", &MeshRenderer::setTiled)
        .property("tileMultiplier", &MeshRenderer::setTileMultiplier)
        .field("color", &MeshRenderer::color)
        .field("sortingLayer", &MeshRenderer::sortingLayer)
        .field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace engine
