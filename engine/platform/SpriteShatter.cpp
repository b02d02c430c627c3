/*
 * Replaces one object by physics pieces cut from an outline in its local units. The outline is
 * either already in the field or filled from the sprite's pixels; the slicer divides it, and each
 * piece becomes an object with a body, colliders and, where the original has a sprite, a textured
 * mesh. The original is deactivated and destroyed only after the last piece is built, because the
 * loop keeps reading its sprite, body and collider through pointers. exploded_ is set at that same
 * point, so a failed attempt can be repeated but a successful one cannot.
 */
#include "engine/platform/SpriteShatter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/geometry/PolygonSlicer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/SpriteOutlineTracer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.f;

// Corners run counter-clockwise from the minimum, with y up.
std::vector<Vec2> rectangleOf(const WorldRect& r) {
    return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
}

// The picture's texture coordinates of local points: the sprite's rectangle is the whole
// picture, whose rows count from the top; a mirrored sprite reads it mirrored.
std::vector<Vec2> pictureUvs(const std::vector<Vec2>& local, const WorldRect& rect, bool flipX, bool flipY) {
    // The bounds are the whole sprite's rectangle, not the piece's own, so each piece samples its
    // own share of the picture and neighbours match along a cut.
    Polygon2D::Bounds bounds;
    bounds.min = rect.min;
    bounds.max = rect.max;
    std::vector<Vec2> uv = PolygonSlicer::uvFor(local, bounds);
    // Unflipped, a t.y of 0.25 becomes 0.75. With flipY it stays 0.25, because the mirroring and
    // the top-down row order cancel out.
    for (Vec2& t : uv) t = {flipX ? 1.f - t.x : t.x, flipY ? t.y : 1.f - t.y};
    return uv;
}

}  // namespace

void SpriteShatter::describe(TypeBuilder<SpriteShatter>& t) {
    t.field("outline", &SpriteShatter::outline)
        .field("alphaThreshold", &SpriteShatter::alphaThreshold)
        .field("maxOutlineVertices", &SpriteShatter::maxOutlineVertices)
        .field("pieceLifetime", &SpriteShatter::pieceLifetime)
        .field("pieceTag", &SpriteShatter::pieceTag);
    // The operations go through void wrappers, so an event drops the results that code callers
    // get.
    t.op("reloadShapeFromSprite", &SpriteShatter::reloadFromEvent);
    t.op("explode", &SpriteShatter::explodeFromEvent);
}

bool SpriteShatter::reloadShapeFromSprite() {
    const SpriteRenderer* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite || !sprite->image()) {
        Log::line("shatter " + gameObject().path() + ": no sprite to take the shape from");
        // An outline set earlier, even by the template, is dropped here too, which leaves explode
        // without a shape to cut.
        outline.clear();
        return false;
    }
    const WorldRect rect = sprite->localRect();
    const auto& image = sprite->image();
    // A tiled sprite repeats its picture, so one traced contour would not match what is drawn; the
    // rectangle is its real shape and counts as success. A placeholder's alpha says nothing about
    // the real picture, so it gets the rectangle too but reports false.
    if (sprite->drawMode == SpriteDrawMode::Tiled || image->isPlaceholder()) {
        outline = rectangleOf(rect);
        return !image->isPlaceholder();
    }
    SpriteOutlineTracer::Options options;
    options.alphaThreshold = alphaThreshold;
    options.maxVertices = std::max(3, maxOutlineVertices);
    std::vector<Vec2> pixels = SpriteOutlineTracer::trace(image->surface(), options);
    if (pixels.empty()) {
        Log::line("shatter " + gameObject().path() + ": no outline in the alpha of " + sprite->sprite().name +
                  "; its rectangle is used");
        outline = rectangleOf(rect);
        return false;
    }
    const float w = float(image->width()), h = float(image->height());
    outline.clear();
    for (Vec2 p : pixels) {
        // Pixel corners become fractions of the picture, then points of the local rectangle. In a
        // picture 64 pixels wide drawn from x = -1 to 1, pixel 16 gives 0.25 and lands at -0.5;
        // with flipX it gives 0.75 and lands at 0.5.
        float fx = p.x / w, fy = p.y / h;
        if (sprite->flipX) fx = 1.f - fx;
        if (sprite->flipY) fy = 1.f - fy;
        outline.push_back({rect.min.x + fx * rect.width(), rect.min.y + fy * rect.height()});
    }
    // Mirroring a single axis reverses the winding, so the order is restored after the flips.
    outline = Polygon2D::makeCounterClockwise(std::move(outline));
    return true;
}

std::vector<ObjectHandle> SpriteShatter::explode(int maxPieces) {
    // The original may still be reachable until its destruction takes effect, so a repeated call
    // has to stop here.
    if (exploded_) return {};
    GameObject& original = gameObject();
    if (!enabled() || !original.activeInHierarchy()) {
        Log::line("shatter " + original.path() + ": disabled or inactive, not exploded");
        return {};
    }
    const SpriteRenderer* sprite = original.getComponent<SpriteRenderer>();
    // The result is ignored on purpose: false can still come with a usable rectangle, so only an
    // empty outline ends the attempt.
    if (outline.empty()) reloadShapeFromSprite();
    if (outline.empty()) return {};

    PolygonSlicer::Options options;
    options.maxPieces = std::max(1, maxPieces);
    PolygonSlicer::Result cut = PolygonSlicer::slice(outline, options);
    if (!cut.ok() || cut.pieces.empty()) {
        Log::line("shatter " + original.path() + ": the shape cannot be cut (" + cut.error + ")");
        return {};
    }

    // What the pieces inherit, read before the original goes.
    const Affine2 world = original.transform().worldMatrix();
    const float z = original.transform().position().z;
    const RigidBody2D* body = original.getComponent<RigidBody2D>();
    const float totalMass = body ? body->getMass() : 1.f;
    const Vec2 velocity = body ? body->velocity() : Vec2{};
    const float spin = body ? body->angularVelocity() : 0.f;  // degrees per second
    // Without a body the spin is zero, so the fallback centre does not change the velocity of any
    // piece.
    const Vec2 spinCentre = body ? body->worldCenterOfMass() : world.apply({});
    const Collider2D* collider = original.getComponent<Collider2D>();
    const WorldRect pictureRect = sprite ? sprite->localRect() : WorldRect{};
    double totalArea = 0.0;
    for (const auto& piece : cut.pieces) totalArea += piece.area;

    Runtime& rt = runtime();
    std::vector<ObjectHandle> made;
    for (size_t i = 0; i < cut.pieces.size(); ++i) {
        const PolygonSlicer::Piece& piece = cut.pieces[i];
        const Vec2 centre = world.apply(piece.centroid);
        rt.beginBuild();
        GameObject& object = rt.createObject(original.name() + "_piece" + std::to_string(i + 1));
        object.transform().setPosition(Vec3(centre, z));
        object.setLayer(original.layer());
        if (!pieceTag.empty()) object.setTag(pieceTag);

        auto& rb = object.addComponent<RigidBody2D>();
        rb.bodyType = BodyType::Dynamic;
        // Shares are taken from the sum of the piece areas, so they add up to the original mass.
        // With 6 kg and areas 1 and 2, the pieces weigh 2 and 4 kg.
        rb.mass = totalArea > 0.0 ? float(double(totalMass) * piece.area / totalArea) : totalMass;
        if (body) {
            rb.gravityScale = body->gravityScale;
            rb.linearDrag = body->linearDrag;
            rb.angularDrag = body->angularDrag;
        }

        std::vector<Vec2> vertices;
        std::vector<Vec2> uvs;
        std::vector<int> triangles;
        for (const PolygonSlicer::Part& part : piece.parts) {
            std::vector<Vec2> local;
            local.reserve(part.outline.size());
            // The object already stands at the centroid's world position, so only the offset from
            // it is rotated and scaled. With the centroid at (2, 1), the point (3, 1) goes in as
            // the offset (1, 0).
            for (Vec2 p : part.outline) local.push_back(world.applyVector(p - piece.centroid));
            auto& pc = object.addComponent<PolygonCollider2D>();
            pc.points = local;
            if (collider) {
                pc.friction = collider->friction;
                pc.restitution = collider->restitution;
            }
            // An outline set by hand can be shattered without a sprite; its pieces then have
            // colliders but no mesh.
            if (!sprite) continue;
            // All parts of a piece share one vertex list, so the indices of each part start after
            // the vertices of the parts before it.
            const int base = int(vertices.size());
            // Texture coordinates come from the untransformed outline, because pictureRect is in
            // the original's local units too.
            std::vector<Vec2> partUvs = pictureUvs(part.outline, pictureRect, sprite->flipX, sprite->flipY);
            vertices.insert(vertices.end(), local.begin(), local.end());
            uvs.insert(uvs.end(), partUvs.begin(), partUvs.end());
            // A fan from the first corner is enough because the parts are convex. Four corners
            // with base 4 give (4, 5, 6) and (4, 6, 7).
            for (int k = 1; k + 1 < int(local.size()); ++k) triangles.insert(triangles.end(), {base, base + k, base + k + 1});
        }
        if (sprite) {
            auto& mesh = object.addComponent<MeshRenderer>();
            mesh.setMesh(std::move(vertices), std::move(triangles), std::move(uvs));
            mesh.setSprite(sprite->sprite());
            mesh.color = sprite->color;
            mesh.sortingLayer = sprite->sortingLayer;
            mesh.sortingOrder = sprite->sortingOrder;
        }
        rt.endBuild(object);

        // The velocity of the original at the piece's place: v + w x r.
        const Vec2 r = centre - spinCentre;
        // The cross product needs radians, while setAngularVelocity below takes the spin in
        // degrees. At 90 degrees per second w is about 1.57, so a piece 2 units to the right of
        // the centre gains about 3.14 upwards.
        const float w = spin * kDegreesToRadians;
        rb.setVelocity(velocity + Vec2{-w * r.y, w * r.x});
        rb.setAngularVelocity(spin);
        if (pieceLifetime > 0.f) rt.destroy(object, pieceLifetime);
        made.push_back(object.handle());
    }

    exploded_ = true;
    original.setActive(false);
    rt.destroy(original);
    return made;
}

}  // namespace engine
