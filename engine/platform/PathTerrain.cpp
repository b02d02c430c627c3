/*
 * Turns a list of control points into a filled mesh, a collider and a decorated edge band. Points
 * come in through insertPoint, which repairs or refuses them, or straight through the public
 * field. rebuild() converts them to outline control points, checks the path, builds the outline
 * once and hands that one result to the fill, collider and edge steps in turn. Changes to points
 * or material show only after the next rebuild. The edge band lives on a child object that is
 * remembered by handle.
 */
#include "engine/platform/PathTerrain.h"

#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/TerrainEdgeStrip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {

PathTerrainOutline::Settings settingsFor(bool closed) {
    PathTerrainOutline::Settings s;
    s.closed = closed;
    return s;
}

}  // namespace

// The cast picks the overload of setMaterial that takes a name, since the other one takes a whole
// material.
void PathTerrain::describe(TypeBuilder<PathTerrain>& t) {
    t.field("points", &PathTerrain::points)
        .field("closed", &PathTerrain::closed)
        .field("withCollider", &PathTerrain::withCollider)
        .property("material", static_cast<void (PathTerrain::*)(std::string)>(&PathTerrain::setMaterial));
    t.op("rebuild", &PathTerrain::rebuildFromEvent);
}

void PathTerrain::onStart() {
    // A terrain that was already rebuilt before its first frame is not built twice, and one
    // without points stays silent instead of logging a refused path.
    if (!built_ && !points.empty()) rebuild();
}

// Repairs p in place where a sensible value exists (type, radius) and returns false only for a
// position that is not finite. The direction is not checked here; applyEdge treats an unknown one
// like no override.
bool PathTerrain::sanitize(PathTerrainPoint& p) const {
    auto where = [this] { return gameObject().path(); };
    if (!p.position.isFinite()) {
        Log::line("path terrain " + where() + ": a point that is not finite is refused");
        return false;
    }
    if (p.type < 0 || p.type > static_cast<int>(PathTerrainOutline::PointType::CircleCorner)) {
        Log::line("path terrain " + where() + ": unknown point type " + std::to_string(p.type) + ", stored as sharp");
        p.type = PathTerrainPoint::kSharp;
    }
    if (!std::isfinite(p.radius) || p.radius < 0.f) {
        Log::line("path terrain " + where() + ": bad corner radius, stored as 0");
        p.radius = 0.f;
    }
    return true;
}

void PathTerrain::addPoint(Vec2 position, int type, int direction, float radius) {
    insertPoint(points.size(), position, type, direction, radius);
}

void PathTerrain::insertPoint(size_t index, Vec2 position, int type, int direction, float radius) {
    PathTerrainPoint p{position, type, direction, radius};
    if (!sanitize(p)) return;
    // The index is clamped to the end: with 3 points, index 9 inserts at 3, which is how a far
    // index becomes an append.
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(std::min(index, points.size())), p);
}

std::vector<Vec2> PathTerrain::pointPositions() const {
    std::vector<Vec2> out;
    for (const auto& p : points) out.push_back(p.position);
    return out;
}

std::vector<int> PathTerrain::pointTypes() const {
    std::vector<int> out;
    for (const auto& p : points) out.push_back(p.type);
    return out;
}

std::vector<float> PathTerrain::pointRadii() const {
    std::vector<float> out;
    for (const auto& p : points) out.push_back(p.radius);
    return out;
}

std::vector<int> PathTerrain::pointDirections() const {
    std::vector<int> out;
    for (const auto& p : points) out.push_back(p.direction);
    return out;
}

void PathTerrain::setMaterial(std::string name) { material_ = TerrainMaterial::load(name); }

GameObject* PathTerrain::edgeObject() const { return runtime().get(edge_); }

std::vector<PathTerrainOutline::ControlPoint> PathTerrain::controlPoints() const {
    std::vector<PathTerrainOutline::ControlPoint> out;
    out.reserve(points.size());
    for (const auto& p : points) {
        PathTerrainOutline::ControlPoint c;
        c.position = p.position;
        c.type = PathTerrainOutline::pointTypeFromInt(p.type);
        c.direction = p.direction;
        // The points field is public and also registered in describe, so a radius may arrive
        // without passing sanitize; negative and non-finite values become 0 here as well.
        c.radius = std::isfinite(p.radius) && p.radius > 0.f ? p.radius : 0.f;
        out.push_back(c);
    }
    return out;
}

// The reasons PathTerrainOutline::build would refuse, found first so the log line can
// name this object (build's own line cannot).
bool PathTerrain::checkPath(const std::vector<PathTerrainOutline::ControlPoint>& controls, std::string& why) const {
    // Two points already make an open chain, but a closed shape needs three to enclose anything.
    const size_t needed = closed ? 3 : 2;
    if (controls.size() < needed) {
        why = std::string(closed ? "a closed" : "an open") + " path needs " + std::to_string(needed) +
              " points, has " + std::to_string(controls.size());
        return false;
    }
    for (size_t i = 0; i < controls.size(); ++i)
        if (!controls[i].position.isFinite()) {
            why = "point " + std::to_string(i) + " is not finite";
            return false;
        }
    // An open path has no inside to fill, so it may cross itself and is accepted here.
    if (!closed) return true;
    // The test runs on the sampled outline, not on the control points, because smoothing and
    // corner rounding can make curves cross where the straight lines between the points do not.
    std::vector<Vec2> sampled = PathTerrainOutline::sampleOutline(controls, settingsFor(true));
    std::string crossing;
    if (!Polygon2D::isSimple(sampled, &crossing)) {
        why = "the outline is not a simple polygon (" + crossing + ")";
        return false;
    }
    if (Polygon2D::area(sampled) < 1e-4) {
        why = "the outline has no area";
        return false;
    }
    return true;
}

bool PathTerrain::rebuild() {
    const std::vector<PathTerrainOutline::ControlPoint> controls = controlPoints();
    std::string why;
    // Both ways to fail come before the first apply step, so a refused path leaves fill, collider,
    // band and outline_ untouched.
    if (!checkPath(controls, why)) {
        Log::line("path terrain " + gameObject().path() + ": " + why + "; the previous shape stays");
        return false;
    }
    PathTerrainOutline::Result result = PathTerrainOutline::build(controls, settingsFor(closed));
    if (!result.ok()) return false;  // build logged why
    applyFill(result);
    if (withCollider) applyCollider(result);
    applyEdge(result);
    // Moved out last, because the apply steps above still read result.outline.
    outline_ = std::move(result.outline);
    built_ = true;
    return true;
}

void PathTerrain::applyFill(const PathTerrainOutline::Result& result) {
    MeshRenderer* fill = gameObject().getComponent<MeshRenderer>();
    if (!closed) {
        // Clears a fill left from when the path was closed; without an existing renderer there is
        // nothing to clear, and none is added.
        if (fill) fill->setMesh({}, {});
        return;
    }
    if (!fill) fill = &gameObject().addComponent<MeshRenderer>();
    fill->setMesh(result.mesh.vertices, result.mesh.indices);
    fill->color = material_.fillColor;
    fill->setSprite(material_.fillSprite);
    // Tiling is switched on only with a fill picture; without one the flat colour is drawn.
    fill->setTiled(!material_.fillSprite.empty());
    fill->setTileMultiplier(material_.fillTileMultiplier);
}

void PathTerrain::applyCollider(const PathTerrainOutline::Result& result) {
    if (closed) {
        auto* polygon = gameObject().getComponent<PolygonCollider2D>();
        if (!polygon) polygon = &gameObject().addComponent<PolygonCollider2D>();
        polygon->setPath(result.outline);
    } else {
        auto* edge = gameObject().getComponent<EdgeCollider2D>();
        if (!edge) edge = &gameObject().addComponent<EdgeCollider2D>();
        edge->setPoints(result.edgeChain);
    }
}

// Looks for the band's object by handle, then for an existing child of that name, and creates one
// only when both fail, so repeated rebuilds reuse one child. The layer is copied from the terrain
// only at creation.
MeshRenderer& PathTerrain::edgeRenderer() {
    GameObject* edge = runtime().get(edge_);
    if (!edge) {
        edge = gameObject().find(kEdgeChildName);
        if (!edge) {
            edge = &runtime().createObject(kEdgeChildName, &gameObject());
            edge->setLayer(gameObject().layer());
        }
        edge_ = edge->handle();
    }
    auto* renderer = edge->getComponent<MeshRenderer>();
    return renderer ? *renderer : edge->addComponent<MeshRenderer>();
}

void PathTerrain::applyEdge(const PathTerrainOutline::Result& result) {
    // With an edgeless material the child is kept and only its mesh is emptied, so a later
    // material with an edge can use it again.
    if (!material_.hasEdge()) {
        if (GameObject* edge = runtime().get(edge_))
            if (auto* r = edge->getComponent<MeshRenderer>()) r->setMesh({}, {});
        return;
    }
    const std::vector<Vec2> normals = TerrainEdgeStrip::outerNormals(result.outline, closed);
    std::vector<bool> edged(normals.size(), false);
    for (size_t s = 0; s < normals.size(); ++s) {
        // Segments beyond the end of the direction list count as having no override, which keeps
        // the index in range.
        const int direction = s < result.segmentDirection.size() ? result.segmentDirection[s]
                                                                  : PathTerrainPoint::kNoOverride;
        switch (direction) {
            case PathTerrainPoint::kTop: edged[s] = true; break;
            case PathTerrainPoint::kLeft:
            case PathTerrainPoint::kRight:
            case PathTerrainPoint::kBottom: edged[s] = false; break;
            // No override, or an unknown value: the slope decides, through the segment's outer
            // normal.
            default: edged[s] = TerrainEdgeStrip::facesUp(normals[s]);
        }
    }
    // The picture keeps its proportions: one copy is edgeWidth high and as long as that
    // height times the picture's width over its height.
    float tileLength = 0.f;
    if (!material_.edgeSprite.empty()) {
        auto image = SpriteLibrary::get(material_.edgeSprite.name);
        // With an edgeWidth of 0.5 and a picture of 256 x 64, one copy is 0.5 * 256 / 64 = 2 units
        // long. The height test prevents a division by zero; without a usable picture the length
        // stays 0.
        if (image && image->height() > 0) tileLength = material_.edgeWidth * float(image->width()) / float(image->height());
    }
    TerrainEdgeStrip::Mesh band =
        TerrainEdgeStrip::build(result.outline, closed, edged, material_.edgeWidth, tileLength);
    MeshRenderer& renderer = edgeRenderer();
    renderer.setMesh(std::move(band.vertices), std::move(band.indices), std::move(band.uvs));
    renderer.setSprite(material_.edgeSprite);
    // The band brings its own texture coordinates, so the renderer's tiling stays off.
    renderer.setTiled(false);
    renderer.color = material_.edgeColor;
    // applyFill has run by now, so a closed path has its renderer here. The sorting values are
    // copied, so a later change to the fill's sorting reaches the band only at the next rebuild.
    if (auto* fill = gameObject().getComponent<MeshRenderer>()) {
        renderer.sortingLayer = fill->sortingLayer;
        renderer.sortingOrder = fill->sortingOrder;
    }
}

}  // namespace engine
