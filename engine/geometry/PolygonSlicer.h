#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/geometry/Polygon2D.h"

namespace engine {

// Cuts an outline into a few rigid pieces for a breaking object (a glass pane).
//
// The outline (convex or concave, either winding) is first split into convex parts
// (ConvexDecomposition); the whole outline is the first piece. Then, until the wanted count
// is reached, the largest piece is cut by a random straight line through a random point
// inside it. A straight cut of a convex part leaves two convex parts, so every part stays
// fit for Box2D. Across a concave piece the line may leave several runs of touching parts
// on each side: one run whose removal leaves the rest in one piece goes off as the new
// piece (the one nearest half the area), so each cut adds exactly one piece and the count
// never exceeds maxPieces. A cut is drawn again when it would leave a piece smaller than
// the limits or shave off more than a trace of slivers Box2D could not take. Randomness
// comes from Options::seed or else from engine::Random, so a seeded run cuts the same way.
class PolygonSlicer {
public:
    struct Options {
        // The count is drawn in [2, maxPieces]; maxPieces of 1 (or less) keeps the outline whole.
        int maxPieces = 3;
        float minPieceArea = 0.01f;  // square units; no cut leaves a side smaller than this
        float minCutShare = 0.1f;    // ... nor smaller than this share of the piece it cuts
        int attemptsPerCut = 24;     // random lines tried on one piece before the next piece
        // A cut is refused when the slivers it would drop exceed this share of the piece.
        float maxLostShare = 1e-3f;
        // Set: the cuts come from a generator of their own with this seed. Unset: from the
        // run's generator (engine::Random), so a replayed run breaks the same way.
        std::optional<uint64_t> seed;
    };

    struct Part {
        std::vector<Vec2> outline;  // CCW, convex, passes ShapeValidator; the original's space
        std::vector<Vec2> uv;       // per outline point, from uvFor() on the original's bounds
    };

    // One rigid body: its parts touch along edges and become one fixture each.
    struct Piece {
        std::vector<Part> parts;
        Vec2 centroid;     // area centroid of all parts: where the piece's object goes
        float area = 0.f;  // square units
    };

    struct Result {
        std::vector<Piece> pieces;
        Polygon2D::Bounds sourceBounds;  // of the outline as given; the frame of every uv
        double sourceArea = 0.0;         // of the outline as given, square units
        double droppedArea = 0.0;        // slivers no piece covers, square units
        std::string error;               // empty on success
        bool ok() const { return error.empty(); }
    };

    static Result slice(const std::vector<Vec2>& outline);
    static Result slice(const std::vector<Vec2>& outline, const Options& options);

    // Texture coordinates of each point relative to the original's bounds: (0, 0) at its
    // lower-left corner, (1, 1) at its upper right, so a piece shows its own part of the
    // original picture. A zero-width (or zero-height) box maps that axis to 0.
    static std::vector<Vec2> uvFor(const std::vector<Vec2>& piece, const Polygon2D::Bounds& original);

    // Splits a convex polygon by the line through `point` along `dir`: `left` gets the part
    // on the left of the direction, `right` the rest; points on the line go to both.
    static void cutConvex(const std::vector<Vec2>& poly, Vec2 point, Vec2 dir,
                          std::vector<Vec2>& left, std::vector<Vec2>& right);
};

}  // namespace engine
