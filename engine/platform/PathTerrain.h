#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/geometry/PathTerrainOutline.h"
#include "engine/platform/PathTerrainPoint.h"
#include "engine/platform/TerrainMaterial.h"

namespace engine {

template <typename T>
class TypeBuilder;
class MeshRenderer;

// Terrain drawn from a few control points: each with a point type (smooth, sharp or a
// rounded corner), a direction override for the edge art and a corner radius, plus a
// material. rebuild() turns the points into
//   - the fill: the object's MeshRenderer (added when missing) showing the material's
//     fill picture tiled in local units (or its flat colour),
//   - the collider: the object's PolygonCollider2D for a closed path, its EdgeCollider2D
//     for an open one (added when missing, unless withCollider is off), on the same
//     sampled outline as the fill, so what one sees is what one hits,
//   - the edge band: a MeshRenderer on the child "Edge", along the segments that face up
//     or whose point's override is "top".
// A path that cannot be built (too few points, not finite, an outline crossing itself)
// keeps the previous shape, fill, collider and band, with one log line.
//
// The level loader clears the points, adds them one by one, sets the material and
// rebuilds, all before the object's first frame; a template's own points are built at
// start when nobody has rebuilt by then. The level writer reads the points back through
// the accessors, in order.
class PathTerrain : public Component {
public:
    static constexpr const char* kEdgeChildName = "Edge";

    std::vector<PathTerrainPoint> points;
    bool closed = true;        // a closed path is filled; an open one is only a chain
    bool withCollider = true;  // off: rebuild leaves colliders alone (decoration)

    static void describe(TypeBuilder<PathTerrain>& t);

    void onStart() override;

    // --- points ------------------------------------------------------------------------
    void clearPoints() { points.clear(); }
    // Appends, or inserts before `index` (past the end appends). An unknown point type is
    // logged and stored as sharp; a radius that is negative or not finite as 0; a point
    // that is not finite is refused with a log line.
    void addPoint(Vec2 position, int type = PathTerrainPoint::kSharp, int direction = PathTerrainPoint::kNoOverride,
                  float radius = PathTerrainPoint::kDefaultRadius);
    void insertPoint(size_t index, Vec2 position, int type = PathTerrainPoint::kSharp,
                     int direction = PathTerrainPoint::kNoOverride, float radius = PathTerrainPoint::kDefaultRadius);
    size_t pointCount() const { return points.size(); }
    std::vector<Vec2> pointPositions() const;
    std::vector<int> pointTypes() const;
    std::vector<float> pointRadii() const;
    std::vector<int> pointDirections() const;

    // --- material ----------------------------------------------------------------------
    // Loads "TerrainMaterials/<name>" (a missing one logs and draws flat); takes effect at
    // the next rebuild.
    void setMaterial(std::string name);
    void setMaterial(TerrainMaterial material) { material_ = std::move(material); }
    const TerrainMaterial& material() const { return material_; }
    const std::string& materialName() const { return material_.name; }

    // --- building ----------------------------------------------------------------------
    // Builds fill, collider and edge band from the points; false (and the previous shape
    // kept) when the path cannot be built.
    bool rebuild();
    bool isBuilt() const { return built_; }
    // The sampled outline of the last good build, local units, in path order.
    const std::vector<Vec2>& outline() const { return outline_; }
    // The child drawing the edge band, once a build has made one.
    GameObject* edgeObject() const;

private:
    void rebuildFromEvent() { rebuild(); }
    std::vector<PathTerrainOutline::ControlPoint> controlPoints() const;
    bool checkPath(const std::vector<PathTerrainOutline::ControlPoint>& controls, std::string& why) const;
    void applyFill(const PathTerrainOutline::Result& result);
    void applyCollider(const PathTerrainOutline::Result& result);
    void applyEdge(const PathTerrainOutline::Result& result);
    MeshRenderer& edgeRenderer();
    bool sanitize(PathTerrainPoint& point) const;

    TerrainMaterial material_ = TerrainMaterial::flat("");
    std::vector<Vec2> outline_;
    ObjectHandle edge_{};
    bool built_ = false;
};

}  // namespace engine
