/*
 * Converts a ColliderDef into Box2D circles, polygons and edges in the body's space. build checks
 * the placement and picks a builder by shape kind; each builder rejects unusable numbers, places
 * its points through toBody and appends to the output. Polygons pass ShapeValidator before they
 * reach Box2D. A failure puts its reason in error and leaves the output empty, while notes
 * collects losses that did not stop the build. Polygon splits are kept in one unlocked table
 * shared by all calls, so polygon builds must not overlap between threads.
 */
#include "engine/physics/ColliderShapeBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "engine/geometry/ConvexDecomposition.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/geometry/ShapeValidator.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

namespace {

// Far beyond any level; keeps Box2D's bounding boxes and products finite.
constexpr float kMaxShapeCoordinate = 1e5f;

// NaN and infinities fail, and the limit itself is excluded: 99999 passes, 100000 does not.
bool usableInShape(float v) { return std::isfinite(v) && std::fabs(v) < kMaxShapeCoordinate; }
bool usableInShape(Vec2 v) { return usableInShape(v.x) && usableInShape(v.y); }

// Positive angles turn counter-clockwise: a quarter turn takes (1, 0) to (0, 1).
Vec2 rotate(float angle, Vec2 v) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

template <typename... Parts>
std::string phrase(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// The result is false in every case, so a builder can report and leave in one return statement. A
// null error drops the text.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool poseUsable(const ColliderPose& pose) {
    return usableInShape(pose.position) && usableInShape(pose.angle) && usableInShape(pose.scale);
}

// A convex piece already checked by ShapeValidator: Box2D keeps its points as given.
void addPolygon(BuiltShapes& out, const std::vector<Vec2>& piece) {
    // The array has a fixed size and the loop does not test it, so a piece must have passed
    // ShapeValidator before it comes here.
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) v[i] = toB2(piece[i]);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(piece.size()));
    out.polygons.push_back(shape);
}

// Corners are placed one by one because boxAngle turns the box before the pose scales it: an
// uneven scale can shear a turned box, which a half size and an angle could not express. Size (2,
// 1) gives corners (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5); scale (-1, 1) flips their x, the
// signed area becomes -2, and the order is reversed to counter-clockwise.
bool buildBox(const ColliderDef& def, BuiltShapes& out, std::string* error) {
    if (!usableInShape(def.size) || !usableInShape(def.offset) || !usableInShape(def.boxAngle))
        return fail(error, "box size, offset or angle is not a finite number");
    const Vec2 h = def.size * 0.5f;
    std::vector<Vec2> corners;
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        corners.push_back(ColliderShapeBuilder::toBody(def.pose, def.offset + rotate(def.boxAngle, c)));
    // A mirroring scale (or a negative size) turns the winding round.
    if (Polygon2D::signedArea(corners) < 0.0) std::reverse(corners.begin(), corners.end());
    ShapeValidator::Result check = ShapeValidator::check(corners);
    if (!check) {
        return fail(error, phrase("box of size (", def.size.x, ", ", def.size.y, ") at scale (",
                                  def.pose.scale.x, ", ", def.pose.scale.y, ") is unusable: ", check.reason));
    }
    addPolygon(out, corners);
    return true;
}

bool addCircle(BuiltShapes& out, Vec2 centre, float radius, std::string* error) {
    // Must precede the minimum test: a NaN radius compares false with everything and would pass
    // it.
    if (!usableInShape(centre) || !usableInShape(radius)) return fail(error, "circle centre or radius is not a finite number");
    if (radius < physics::kMinRadius)
        return fail(error, phrase("circle radius ", radius, " is below the minimum ", physics::kMinRadius));
    b2CircleShape c;
    c.m_p = toB2(centre);
    c.m_radius = radius;
    out.circles.push_back(c);
    return true;
}

// Box2D has no ellipse, so one factor serves both axes: scale (-2, 1) gives 2.
float circleScale(const ColliderPose& pose) {
    return std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
}

bool buildCircle(const ColliderDef& def, BuiltShapes& out, std::string* error) {
    if (!usableInShape(def.offset)) return fail(error, "circle offset is not a finite number");
    // The offset is scaled per axis, the radius by the larger factor: at scale (3, 1), offset (1,
    // 1) moves to (3, 1) and radius 0.5 becomes 1.5.
    return addCircle(out, ColliderShapeBuilder::toBody(def.pose, def.offset), def.radius * circleScale(def.pose), error);
}

// A capsule is a box with a circle at each end of its long axis, or one circle when it is
// no longer than it is wide. Scale stretches the size first, then the pose turns it.
bool buildCapsule(const ColliderDef& def, BuiltShapes& out, std::string* error) {
    if (!usableInShape(def.size) || !usableInShape(def.offset)) return fail(error, "capsule size or offset is not a finite number");
    // The sign of the scale can be dropped here because a capsule is its own mirror image; centre
    // below keeps it, since mirroring does move the offset.
    const Vec2 size{std::fabs(def.size.x * def.pose.scale.x), std::fabs(def.size.y * def.pose.scale.y)};
    const bool vertical = def.direction == CapsuleDirection::Vertical;
    const float across = vertical ? size.x : size.y;
    const float along = vertical ? size.y : size.x;
    const float radius = across * 0.5f;
    // Size (0.5, 1) at scale (1, 2), vertical, becomes (0.5, 2): radius 0.25 and halfStraight
    // 0.75. The circles sit 0.75 above and below the centre and the box is 0.5 by 1.5, so the
    // whole is 2 high.
    const float halfStraight = along * 0.5f - radius;
    const Vec2 axis = vertical ? Vec2{0.f, 1.f} : Vec2{1.f, 0.f};
    const Vec2 centre{def.offset.x * def.pose.scale.x, def.offset.y * def.pose.scale.y};
    // Scale is already in size and centre, so place must only turn and move; using def.pose would
    // apply it twice.
    ColliderPose unscaled = def.pose;
    unscaled.scale = {1.f, 1.f};
    auto place = [&](Vec2 p) { return ColliderShapeBuilder::toBody(unscaled, p); };

    // halfStraight is negative when the capsule is wider than long: a vertical one of size (2, 1)
    // gives -0.5 and becomes a single circle of radius 1. The same branch takes straight parts too
    // short for a usable box.
    if (halfStraight <= physics::kMinEdgeLength) return addCircle(out, place(centre), radius, error);

    const Vec2 halfBox = vertical ? Vec2{radius, halfStraight} : Vec2{halfStraight, radius};
    // No winding check is needed as in buildBox: the half sizes are not negative and place does
    // not mirror, so the corners stay counter-clockwise.
    std::vector<Vec2> box;
    for (Vec2 c : {Vec2{-halfBox.x, -halfBox.y}, Vec2{halfBox.x, -halfBox.y}, Vec2{halfBox.x, halfBox.y},
                   Vec2{-halfBox.x, halfBox.y}})
        box.push_back(place(centre + c));
    ShapeValidator::Result check = ShapeValidator::check(box);
    if (!check) {
        return fail(error, phrase("capsule of size (", size.x, ", ", size.y, ") is unusable: ", check.reason));
    }
    if (!addCircle(out, place(centre + axis * halfStraight), radius, error)) return false;
    if (!addCircle(out, place(centre - axis * halfStraight), radius, error)) return false;
    addPolygon(out, box);
    return true;
}

// Decompositions made so far, by outline in body space. Every copy of a template (every
// figure of a level, every retry) has the same outlines, and splitting one costs far more
// than finding it here. The outline is compared whole, so a hash collision is harmless.
struct OutlineHash {
    // Hashes the bits of each coordinate in order, so the same outline started from another point
    // is a different key. OutlineEqual compares bits too, which keeps both in agreement: 0.0 and
    // -0.0 are equal as floats but hash differently.
    size_t operator()(const std::vector<Vec2>& outline) const {
        uint64_t h = 1469598103934665603ull;
        for (Vec2 p : outline)
            for (float f : {p.x, p.y}) h = (h ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
struct OutlineEqual {
    bool operator()(const std::vector<Vec2>& a, const std::vector<Vec2>& b) const {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::bit_cast<uint32_t>(a[i].x) != std::bit_cast<uint32_t>(b[i].x) ||
                std::bit_cast<uint32_t>(a[i].y) != std::bit_cast<uint32_t>(b[i].y))
                return false;
        return true;
    }
};
constexpr size_t kMaxKeptDecompositions = 512;  // a few levels' worth; then it starts over

// Returns a reference into the table. Later insertions leave it valid, but a call that clears the
// table does not, so use it before the next call. Failed splits are kept as well, so a bad outline
// that is tried again fails without being split again.
const ConvexDecomposition::Result& decomposed(std::vector<Vec2> outline) {
    static std::unordered_map<std::vector<Vec2>, ConvexDecomposition::Result, OutlineHash, OutlineEqual> kept;
    if (auto it = kept.find(outline); it != kept.end()) return it->second;
    // Clearing comes before the insertion, so the new entry survives: with 512 kept, the next
    // unknown outline leaves a table of one.
    if (kept.size() >= kMaxKeptDecompositions) kept.clear();
    ConvexDecomposition::Result split = ConvexDecomposition::decompose(outline);
    return kept.emplace(std::move(outline), std::move(split)).first->second;
}

bool buildPolygon(const ColliderDef& def, BuiltShapes& out, std::string* error, std::vector<std::string>* notes) {
    if (def.points.size() < 3)
        return fail(error, phrase("polygon outline has ", def.points.size(), " points (at least 3 needed)"));
    if (!usableInShape(def.offset)) return fail(error, "polygon offset is not a finite number");
    std::vector<Vec2> outline;
    outline.reserve(def.points.size());
    for (size_t i = 0; i < def.points.size(); ++i) {
        if (!usableInShape(def.points[i]))
            return fail(error, phrase("polygon point ", i, " (", def.points[i].x, ", ", def.points[i].y,
                                      ") is not a finite number"));
        // The offset is added before the pose applies, so it is scaled and turned along with the
        // points. The outline ends up in body space, which makes the same points at another scale
        // a separate table entry.
        outline.push_back(ColliderShapeBuilder::toBody(def.pose, def.points[i] + def.offset));
    }
    const ConvexDecomposition::Result& split = decomposed(std::move(outline));
    if (!split.ok()) return fail(error, phrase("polygon outline of ", def.points.size(), " points: ", split.error));
    if (split.droppedArea > 0.0 && notes)
        notes->push_back(phrase("polygon slivers of area ", split.droppedArea, " left out"));
    // A rejected piece costs only its own area; the polygon fails as a whole only when no piece is
    // left.
    for (const auto& piece : split.pieces) {
        // Pieces are meant to pass already; checked again because a miss here aborts.
        ShapeValidator::Result check = ShapeValidator::check(piece);
        if (!check) {
            if (notes) notes->push_back(phrase("polygon piece of ", piece.size(), " points dropped: ", check.reason));
            continue;
        }
        addPolygon(out, piece);
    }
    if (out.polygons.empty()) return fail(error, "polygon outline left no usable convex piece");
    return true;
}

// Edges collide on both sides (Box2D's chain shapes collide on one side only), so a
// polyline becomes one two-sided edge fixture per segment.
bool buildEdges(const ColliderDef& def, BuiltShapes& out, std::string* error, std::vector<std::string>* notes) {
    if (def.points.size() < 2) return fail(error, phrase("edge has ", def.points.size(), " points (at least 2 needed)"));
    if (!usableInShape(def.offset)) return fail(error, "edge offset is not a finite number");
    std::vector<Vec2> pts;
    for (size_t i = 0; i < def.points.size(); ++i) {
        if (!usableInShape(def.points[i]))
            return fail(error, phrase("edge point ", i, " (", def.points[i].x, ", ", def.points[i].y,
                                      ") is not a finite number"));
        // Distance is measured from the last point kept, not the last one read, so a slow run of
        // close points still advances. With minimum m and points at 0, 0.6m and 1.2m, the second
        // merges and the third stays.
        Vec2 p = ColliderShapeBuilder::toBody(def.pose, def.points[i] + def.offset);
        // Segments shorter than the slop make no usable normal; their points merge.
        if (!pts.empty() && Vec2::distance(pts.back(), p) < physics::kMinEdgeLength) continue;
        pts.push_back(p);
    }
    // An outline that repeats its first point at the end would close with a segment of almost no
    // length; dropping the repeat lets the loop's own closing segment do the work.
    if (def.loop && pts.size() > 2 && Vec2::distance(pts.back(), pts.front()) < physics::kMinEdgeLength) pts.pop_back();
    if (pts.size() < 2) return fail(error, "edge points all lie within the minimum segment length");
    // Four points give four segments when looped, the last running from point 3 to (3 + 1) % 4 =
    // 0, and three when open. Two points give one segment even with loop set, since closing them
    // would lay a second edge over the first.
    const size_t segments = def.loop && pts.size() > 2 ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        b2EdgeShape e;
        e.SetTwoSided(toB2(pts[i]), toB2(pts[(i + 1) % pts.size()]));
        out.edges.push_back(e);
    }
    // The count also includes a closing point dropped above.
    if (notes && pts.size() < def.points.size())
        notes->push_back(phrase(def.points.size() - pts.size(), " edge points closer than ",
                                physics::kMinEdgeLength, " to the previous one merged"));
    return true;
}

}  // namespace

// The order is scale, turn, move. With position (5, 0), a quarter turn and scale (2, 1), the point
// (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec2 ColliderShapeBuilder::toBody(const ColliderPose& pose, Vec2 p) {
    return pose.position + rotate(pose.angle, Vec2{p.x * pose.scale.x, p.y * pose.scale.y});
}

bool ColliderShapeBuilder::build(const ColliderDef& def, BuiltShapes& out, std::string* error,
                                 std::vector<std::string>* notes) {
    // Cleared at the start for the early returns, and again after a failed builder, which may
    // already have added a circle or some edges. Callers therefore get a complete shape or an
    // empty one.
    out = BuiltShapes{};
    if (!poseUsable(def.pose)) return fail(error, "collider placement or scale is not a finite number");
    bool ok = false;
    switch (def.shape) {
        case ColliderShape::Box: ok = buildBox(def, out, error); break;
        case ColliderShape::Circle: ok = buildCircle(def, out, error); break;
        case ColliderShape::Capsule: ok = buildCapsule(def, out, error); break;
        case ColliderShape::Polygon: ok = buildPolygon(def, out, error, notes); break;
        case ColliderShape::Edge: ok = buildEdges(def, out, error, notes); break;
        // Reached when the shape holds a number outside the enum, which a cast can produce.
        default: return fail(error, "unknown collider shape");
    }
    if (!ok) out = BuiltShapes{};
    return ok;
}

}  // namespace engine
