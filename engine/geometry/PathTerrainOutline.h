#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Path terrain: a shape drawn from a few control points (a level file's listTerrainPos,
// listPointType, listPointDirec and listPointRadius) instead of a full outline.
//
// build() samples the path into an outline (straight between sharp points, a curve through
// smooth points, an arc at rounded corners), then fills it: a triangle mesh with tiling
// texture coordinates, and convex collider pieces of the same shape for Box2D. An open path
// gives only the sampled chain, for an edge collider.
class PathTerrainOutline {
public:
    // How the path passes a control point; the numbers are those stored in level files.
    // Free, Locked, Auto and AutoSymmetric are the handle modes of a curve editor. A level
    // file keeps no handles, so all four are smooth here, with tangents taken from the
    // neighbouring points (Catmull-Rom style).
    enum class PointType : int {
        Free = 0,
        Locked = 1,
        Auto = 2,
        AutoSymmetric = 3,
        Sharp = 4,         // a plain corner
        CircleCorner = 5,  // a corner rounded to the point's radius (sharp when the radius is 0)
    };

    struct ControlPoint {
        Vec2 position;                  // local units
        PointType type = PointType::Sharp;
        int direction = 0;              // edge-direction override, carried to the segments it starts
        float radius = 0.f;             // corner radius in local units (CircleCorner)
    };

    struct Settings {
        bool closed = true;        // a closed path is filled; an open one is a chain
        int arcSegmentsPer90 = 4;  // straight pieces per quarter turn of a rounded corner
        int curveSegments = 8;     // straight pieces per span that touches a smooth point
        // Texture repeats per local unit (a pixels-per-unit style multiplier):
        // uv = position * textureScale, so the texture tiles in local units.
        float textureScale = 1.f;
        bool edgeCollider = false;  // closed paths: also give the outline as a chain loop
    };

    struct Mesh {
        std::vector<Vec2> vertices;  // the outline points, local units
        std::vector<Vec2> uvs;       // one per vertex
        std::vector<int> indices;    // three per triangle, counter-clockwise
    };

    struct Result {
        std::vector<Vec2> outline;          // sampled, in path order (not re-wound)
        // Per outline segment (point i to point i+1, wrapping when closed): the direction
        // override of the control point whose corner or span it belongs to, for edge art.
        std::vector<int> segmentDirection;
        Mesh mesh;                                // closed paths only
        std::vector<std::vector<Vec2>> colliders; // closed paths: CCW convex pieces for Box2D
        std::vector<Vec2> edgeChain;              // open paths (or Settings::edgeCollider)
        std::string error;                        // empty on success
        bool ok() const { return error.empty(); }
    };

    // A level file's stored number; an unknown one logs and reads as Sharp.
    static PointType pointTypeFromInt(int value);

    // The sampled outline alone; sourcePoint (when given) receives, per outline point, the
    // index of the control point it belongs to.
    static std::vector<Vec2> sampleOutline(const std::vector<ControlPoint>& points, const Settings& settings,
                                           std::vector<int>* sourcePoint = nullptr);

    // Outline, mesh and colliders. Fewer than 3 points (2 when open), non-finite
    // positions or an outline that crosses itself give an error and nothing else.
    static Result build(const std::vector<ControlPoint>& points);
    static Result build(const std::vector<ControlPoint>& points, const Settings& settings);
};

}  // namespace engine
