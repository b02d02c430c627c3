#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Shatters its object (a glass pane, a brittle block) into a few rigid pieces.
//
// The shape is an outline in the object's local units: set in the template, or traced
// from the alpha of the picture its SpriteRenderer shows (reloadShapeFromSprite), or, when
// neither gives one, the picture's rectangle. explode(n) cuts the shape into 2..n convex
// pieces (PolygonSlicer) and replaces the object by one new root object per piece:
//   - placed at the piece's centroid in the world, its geometry baked into world
//     orientation and scale (the piece starts unrotated at scale 1);
//   - a dynamic RigidBody2D with the original body's gravity scale and drags, the
//     original's mass shared out by area (1 kg in all without a body), and the velocity
//     the original had at that point (its spin included);
//   - one PolygonCollider2D per convex part, with the original collider's friction,
//     bounce and layer;
//   - a MeshRenderer showing its part of the picture, tinted and sorted as the original.
// The original is deactivated at once (its colliders leave the world before the next
// step) and destroyed at the frame's flush. Nothing happens while the component is
// disabled, for an object already shattered, or without a shape to cut.
class SpriteShatter : public Component {
public:
    std::vector<Vec2> outline;   // local units; empty: traced from the sprite when needed
    float alphaThreshold = 0.5f; // tracing: pixels at least this opaque are solid (0..1)
    int maxOutlineVertices = 12; // tracing: corners kept after simplification (3..)
    float pieceLifetime = 0.f;   // seconds before the pieces are destroyed; 0 keeps them
    std::string pieceTag;        // tag of the pieces; empty: untagged

    static void describe(TypeBuilder<SpriteShatter>& t);

    // Traces the outline of the sprite shown now. False (the outline then being the
    // picture's rectangle, or empty without a picture) when no outline could be traced.
    bool reloadShapeFromSprite();

    // The piece objects, each with a RigidBody2D; empty when nothing was cut.
    std::vector<ObjectHandle> explode(int maxPieces);

    bool hasExploded() const { return exploded_; }

private:
    void reloadFromEvent() { reloadShapeFromSprite(); }
    void explodeFromEvent(int maxPieces) { explode(maxPieces); }

    bool exploded_ = false;
};

}  // namespace engine
