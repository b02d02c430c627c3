/*
 * Tests breaking a sprite into physical pieces, from the alpha grid to the picture on screen.
 * SpriteOutlineTracer is checked first on small grids with known areas, then SpriteShatter on a
 * painted pane: it traces an outline in local units, and explode cuts that into pieces with their
 * own body, polygon colliders and mesh. The tests compare area, mass, motion and pixels before and
 * after the break. Explode deactivates the original at once, but the object itself goes during
 * later frames, so the tests keep handles and look them up again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlatformTestContent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/SpriteOutlineTracer.h"
#include "engine/platform/SpriteShatter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/FrameStep.h"

using namespace engine;

namespace {

using testsupport::kFrame;

// --- tracing ------------------------------------------------------------------------------

// An alpha grid from rows of '#' (solid) and '.' (clear), top row first.
struct Grid {
    // Row-major from the top row down, so pixel (x, y) is alpha[y * w + x].
    std::vector<uint8_t> alpha;
    int w = 0, h = 0;
};
// The width comes from the first row: rows must hold at least one string, and all of them must be
// equally long.
Grid grid(const std::vector<std::string>& rows) {
    Grid g;
    g.h = int(rows.size());
    g.w = int(rows[0].size());
    for (const auto& r : rows)
        for (char c : r) g.alpha.push_back(c == '#' ? 255 : 0);
    return g;
}

// Expected areas are plain pixel counts. In the two-blob case the 2 x 2 block has 4 pixels and the
// 3 x 3 block 9, so the loop of area 9 is kept; the hole of 3 x 2 pixels is not subtracted from
// the 5 x 4 picture, which stays 20.
TEST(SpriteOutlineTracerTest, KeepsTheLargestSolidLoopCounterClockwiseInPixels) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        double area;  // of the loop kept, square pixels
        size_t corners;
    };
    const Case cases[] = {
        {"full picture", {"####", "####", "####"}, 12.0, 4},
        {"larger of two blobs", {"##....", "##.###", "...###", "...###"}, 9.0, 4},
        {"hole ignored", {"#####", "#...#", "#...#", "#####"}, 20.0, 4},
        {"blocks touching at a corner stay apart", {"##..", "##..", "..##", "..##"}, 4.0, 4},
        {"an L", {"#..", "#..", "###"}, 5.0, 6},
        {"nothing solid", {"...", "..."}, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g = grid(c.rows);
        std::vector<Vec2> loop = SpriteOutlineTracer::trace(g.alpha, g.w, g.h, {});
        EXPECT_EQ(loop.size(), c.corners);
        if (loop.empty()) continue;
        // The signed area is positive for a counter-clockwise loop, so this one check covers
        // winding and size.
        EXPECT_NEAR(Polygon2D::signedArea(loop), c.area, 1e-9);
        EXPECT_TRUE(Polygon2D::isSimple(loop));
    }
    // y counts up from the bottom row: the full picture's corners are (0, 0) .. (4, 3).
    Grid full = grid({"####", "####", "####"});
    std::vector<Vec2> box = SpriteOutlineTracer::trace(full.alpha, full.w, full.h, {});
    Polygon2D::Bounds b = Polygon2D::bounds(box);
    EXPECT_EQ(b.min, Vec2(0.f, 0.f));
    EXPECT_EQ(b.max, Vec2(4.f, 3.f));
}

TEST(SpriteOutlineTracerTest, RoundShapeIsThinnedToAFewCornersKeepingItsArea) {
    const int side = 100;
    std::vector<uint8_t> alpha(size_t(side * side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float dx = float(x) + 0.5f - 50.f, dy = float(y) + 0.5f - 50.f;
            // Distances are taken from pixel centres, hence the 0.5 above. The alpha of 40 outside
            // the disc shows that the default threshold treats faint pixels as clear, not just
            // those at zero.
            alpha[size_t(y * side + x)] = dx * dx + dy * dy <= 40.f * 40.f ? 255 : 40;  // faint: clear
        }
    for (int corners : {6, 12, 24}) {
        SCOPED_TRACE(corners);
        SpriteOutlineTracer::Options o;
        o.maxVertices = corners;
        std::vector<Vec2> loop = SpriteOutlineTracer::trace(alpha, side, side, o);
        ASSERT_GE(loop.size(), 3u);
        EXPECT_LE(int(loop.size()), corners);
        EXPECT_TRUE(Polygon2D::isSimple(loop));
        // Not far below the best n corners can do: the regular n-gon in the circle.
        const double disc = 3.14159265 * 40.0 * 40.0;
        // Share of the disc that a regular n-gon drawn inside it covers: 0.827 for 6 corners,
        // 0.955 for 12 and 0.989 for 24. The tolerance follows from it, about 0.28 for 6 corners
        // but 0.037 for 24, so a larger corner budget has to give a closer fit.
        const double inscribed = corners * std::sin(2.0 * 3.14159265 / corners) / (2.0 * 3.14159265);
        EXPECT_NEAR(Polygon2D::area(loop) / disc, 1.0, 1.5 * (1.0 - inscribed) + 0.02);
    }
}

// --- the component ------------------------------------------------------------------------

// The pane: 100 x 200 px (1 x 2 units), four coloured quarters, its upper right corner cut
// off clear along the diagonal from (50, 0) to (100, 50) px; so locally the outline is
// (-0.5, -1), (0.5, -1), (0.5, 0.5), (0, 1), (-0.5, 1), of area 1.875.
constexpr double kPaneArea = 1.875;

class SpriteShatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // y runs from the top here. Row 0 is clear from x = 50 on and row 49 at x = 99 alone, 1275
        // pixels in all. At 10000 pixels per square unit that leaves 1.8725, within the one per
        // cent the tests allow around kPaneArea.
        content.writePng("sprites/glass_pane", 100, 200, [](int x, int y) {
            if (x - 50 >= y) return SDL_Color{0, 0, 0, 0};
            const bool right = x >= 50, low = y >= 100;
            if (!right && !low) return SDL_Color{220, 40, 40, 255};
            if (right && !low) return SDL_Color{40, 200, 40, 255};
            if (!right) return SDL_Color{40, 60, 220, 255};
            return SDL_Color{230, 210, 40, 255};
        });
    }
    void TearDown() override { Log::setEcho(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
    // A pane with a dynamic body of 2 kg and a box collider of friction 0.6.
    GameObject& pane(Vec2 at, float degrees = 0.f, Vec2 scale = {1.f, 1.f}) {
        GameObject& o = runtime.createObject("Glass");
        o.transform().setPosition(Vec3(at));
        o.transform().setRotationZ(degrees);
        o.transform().setLocalScale({scale.x, scale.y, 1.f});
        // A layer, mass and friction that the tests can recognise again on the pieces.
        o.setLayer(5);
        o.addComponent<SpriteRenderer>().setSprite("sprites/glass_pane");
        auto& rb = o.addComponent<RigidBody2D>();
        rb.setMass(2.f);
        auto& box = o.addComponent<BoxCollider2D>();
        box.setSize({1.f, 2.f});
        box.setMaterial(0.6f, 0.1f);
        o.addComponent<SpriteShatter>();
        return o;
    }
    // Sums the colliders' own points without applying the piece's transform, so the result matches
    // a world area only if the pane's scale has gone into the points themselves.
    static double pieceArea(GameObject& piece) {
        double a = 0.0;
        for (auto* pc : piece.getComponents<PolygonCollider2D>()) a += Polygon2D::area(pc->points);
        return a;
    }

    platformtest::TestContent content;
    Runtime runtime;
};

TEST_F(SpriteShatterTest, ShapeIsTracedFromTheSpriteAlphaInLocalUnits) {
    GameObject& glass = pane({3.f, 1.f});
    auto* shatter = glass.getComponent<SpriteShatter>();
    ASSERT_TRUE(shatter->reloadShapeFromSprite());
    const std::vector<Vec2>& shape = shatter->outline;
    EXPECT_LE(shape.size(), 12u);
    EXPECT_TRUE(Polygon2D::isCounterClockwise(shape));
    EXPECT_NEAR(Polygon2D::area(shape), kPaneArea, kPaneArea * 0.01);
    EXPECT_TRUE(Polygon2D::containsPoint(shape, {-0.4f, 0.9f}));
    // The cut edge runs along x + y = 1; this point has 0.4 + 0.8 = 1.2 and lies beyond it.
    EXPECT_FALSE(Polygon2D::containsPoint(shape, {0.4f, 0.8f}));  // the clear corner

    // Mirrored, the cut corner is on the left.
    glass.getComponent<SpriteRenderer>()->flipX = true;
    ASSERT_TRUE(shatter->reloadShapeFromSprite());
    EXPECT_TRUE(Polygon2D::containsPoint(shatter->outline, {0.4f, 0.9f}));
    EXPECT_FALSE(Polygon2D::containsPoint(shatter->outline, {-0.4f, 0.8f}));
    // Negating x alone would turn the loop clockwise, so a mirrored outline needs its order
    // reversed as well.
    EXPECT_TRUE(Polygon2D::isCounterClockwise(shatter->outline));

    // A missing picture gives its placeholder's rectangle; no sprite renderer, no shape.
    glass.getComponent<SpriteRenderer>()->setSprite("sprites/nothing_here");
    // False although an outline is set: the result tells whether the shape came from a real
    // picture, not whether there is a shape.
    EXPECT_FALSE(shatter->reloadShapeFromSprite());
    EXPECT_EQ(shatter->outline.size(), 4u);
    GameObject& bare = runtime.createObject("Bare");
    auto& none = bare.addComponent<SpriteShatter>();
    // Drops whatever was logged up to here, so the one line counted below belongs to the absent
    // renderer.
    Log::clear();
    EXPECT_FALSE(none.reloadShapeFromSprite());
    EXPECT_TRUE(none.outline.empty());
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(none.explode(3).empty());
}

// Runs explode over several piece limits, rotations and scales, and checks that the pieces
// together replace the pane: same area, same mass, same layer and friction, all inside the old
// shape, and then falling freely.
TEST_F(SpriteShatterTest, ExplodeGivesBetweenTwoAndNDynamicPiecesCoveringTheOriginal) {
    struct Case {
        int maxPieces;
        float degrees;
        Vec2 scale;
        uint64_t seed;
    };
    // The last case has a negative x scale, which mirrors the pane and reverses the winding of its
    // outline in the world.
    const Case cases[] = {{2, 0.f, {1.f, 1.f}, 1}, {3, 0.f, {1.f, 1.f}, 2},   {3, 30.f, {1.5f, 1.5f}, 3},
                          {5, -60.f, {2.f, 1.f}, 4}, {6, 0.f, {1.f, 1.f}, 5}, {4, 90.f, {-1.f, 1.f}, 6}};
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxPieces) + " at " + std::to_string(c.degrees) + " degrees");
        // Seeding in each case keeps its random draws independent of how many the earlier cases
        // made.
        Random::seed(c.seed);
        // Pieces of earlier cases are still falling in the same runtime; ten units between panes
        // keep them from touching.
        x += 10.f;
        GameObject& glass = pane({x, 5.f}, c.degrees, c.scale);
        const ObjectHandle original = glass.handle();
        // Taken before explode, as the shape to compare with must be that of the unbroken pane.
        const Affine2 world = glass.transform().worldMatrix();
        auto* shatter = glass.getComponent<SpriteShatter>();
        ASSERT_TRUE(shatter->reloadShapeFromSprite());
        std::vector<Vec2> worldShape;
        for (Vec2 p : shatter->outline) worldShape.push_back(world.apply(p));
        // A uniform scale of 1.5 gives 1.875 x 2.25 = 4.22 square units; rotation changes nothing.
        const double worldArea = Polygon2D::area(worldShape);

        std::vector<ObjectHandle> pieces = shatter->explode(c.maxPieces);
        ASSERT_GE(pieces.size(), 2u);
        ASSERT_LE(int(pieces.size()), c.maxPieces);
        EXPECT_FALSE(glass.activeInHierarchy());  // out of the world before the next step

        double area = 0.0, mass = 0.0;
        std::vector<float> startY;
        for (ObjectHandle h : pieces) {
            GameObject* piece = runtime.get(h);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->parent(), nullptr);
            EXPECT_EQ(piece->layer(), 5);
            EXPECT_TRUE(Polygon2D::containsPoint(worldShape, piece->transform().position().xy()));
            auto* rb = piece->getComponent<RigidBody2D>();
            ASSERT_NE(rb, nullptr);
            EXPECT_EQ(rb->getBodyType(), BodyType::Dynamic);
            EXPECT_TRUE(rb->hasBody());
            mass += rb->getMass();
            // One piece may carry several polygon colliders, so the checks go through them all and
            // the areas are added up.
            auto colliders = piece->getComponents<PolygonCollider2D>();
            ASSERT_FALSE(colliders.empty());
            for (auto* pc : colliders) {
                EXPECT_TRUE(pc->isBuilt());
                EXPECT_FLOAT_EQ(pc->friction, 0.6f);
                // Every corner of the piece lies on or inside the original, in the world.
                const Vec2 partCentre = piece->transform().transformPoint(Polygon2D::centroid(pc->points));
                for (Vec2 p : pc->points) {
                    Vec2 w = piece->transform().transformPoint(p);
                    // Corners on the pane's edge could fall on either side through rounding, so
                    // each is moved 0.001 units towards the centre of its own part before the
                    // test.
                    EXPECT_TRUE(Polygon2D::containsPoint(worldShape, w + (partCentre - w).normalized() * 1e-3f));
                }
            }
            area += pieceArea(*piece);
            auto* mesh = piece->getComponent<MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->sprite().name, "sprites/glass_pane");
            startY.push_back(piece->transform().position().y);
        }
        // Missing parts would make the sum too small and overlapping ones too large.
        EXPECT_NEAR(area, worldArea, worldArea * 0.01);
        // The 2 kg are shared out among the pieces, whatever the scale of the pane.
        EXPECT_NEAR(mass, 2.0, 1e-4);

        frames(30);  // half a second of falling: about 1.2 units
        // Looked up through the handle, since the glass reference no longer refers to a living
        // object here.
        EXPECT_EQ(runtime.get(original), nullptr);
        for (size_t i = 0; i < pieces.size(); ++i) {
            GameObject* piece = runtime.get(pieces[i]);
            ASSERT_NE(piece, nullptr);
            EXPECT_LT(piece->transform().position().y, startY[i] - 0.8f);
        }
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
    }
}

// Compares a picture of the whole pane with one of its pieces. No runtime.frame runs between the
// two, so the pieces still stand where they were cut.
TEST_F(SpriteShatterTest, PiecesShowTheirPartOfThePicture) {
    auto& renderer = runtime.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render},
                                                     OffscreenDevice::create(100, 200));
    renderer.setDrawEveryFrame(false);
    GameObject& cam = runtime.createObject("Camera");
    cam.transform().setLocalPosition({0.f, 0.f, -10.f});
    Camera& camera = cam.addComponent<Camera>();
    // Half the view height: two units over 200 pixels is 100 pixels per unit, so the pane fills
    // the picture exactly.
    camera.orthographicSize = 1.f;
    camera.backgroundColor = Color::black();

    GameObject& glass = pane({0.f, 0.f});
    glass.getComponent<RigidBody2D>()->setGravityScale(0.f);
    renderer.drawFrame(runtime);
    PixelBuffer whole;
    renderer.device()->readPixels(whole);

    Random::seed(7);
    std::vector<ObjectHandle> pieces = glass.getComponent<SpriteShatter>()->explode(4);
    ASSERT_GE(pieces.size(), 2u);
    renderer.drawFrame(runtime);
    PixelBuffer broken;
    renderer.device()->readPixels(broken);

    // Only the cracks may differ (a pixel row or so along each cut).
    auto diff = PixelBuffer::meanAbsDiff(whole, broken);
    // The difference is averaged over the picture, so thin cracks weigh little while a misplaced
    // or wrongly textured piece weighs a lot.
    for (int ch = 0; ch < 3; ++ch) EXPECT_LT(diff[size_t(ch)], 0.03) << "channel " << ch;
    // The quarters are where they were: red upper left, yellow lower right.
    EXPECT_GT(broken.pixel(20, 60)[0], 180);
    EXPECT_LT(broken.pixel(20, 60)[1], 80);
    // Pixel (80, 170) lies right of x = 50 and below y = 100, where the pane was painted (230,
    // 210, 40).
    EXPECT_GT(broken.pixel(80, 170)[1], 170);
    EXPECT_LT(broken.pixel(80, 170)[2], 80);
}

TEST_F(SpriteShatterTest, PiecesMoveOnAsTheOriginalDid) {
    GameObject& glass = pane({0.f, 0.f});
    auto* rb = glass.getComponent<RigidBody2D>();
    rb->setGravityScale(0.f);
    rb->setVelocity({3.f, 1.f});
    rb->setAngularVelocity(90.f);
    // Read before the break, while the original body is still in the world.
    const Vec2 centre = rb->worldCenterOfMass();
    for (ObjectHandle h : glass.getComponent<SpriteShatter>()->explode(3)) {
        GameObject* piece = runtime.get(h);
        auto* prb = piece->getComponent<RigidBody2D>();
        const Vec2 r = piece->transform().position().xy() - centre;
        const float w = 3.14159265f / 2.f;
        // A point at arm r from the centre of a turning body moves at v + w x r, with 90 degrees
        // per second being pi / 2. For r = (0, 0.5) that gives (3 - 0.785, 1) = (2.215, 1).
        EXPECT_NEAR(prb->velocity().x, 3.f - w * r.y, 1e-3f);
        EXPECT_NEAR(prb->velocity().y, 1.f + w * r.x, 1e-3f);
        EXPECT_NEAR(prb->angularVelocity(), 90.f, 1e-3f);
        EXPECT_FLOAT_EQ(prb->gravityScale, 0.f);
    }
}

TEST_F(SpriteShatterTest, ExplodesOnceAndNotWhileDisabled) {
    GameObject& glass = pane({0.f, 0.f});
    auto* shatter = glass.getComponent<SpriteShatter>();
    shatter->setEnabled(false);
    EXPECT_TRUE(shatter->explode(3).empty());
    // A disabled component refuses with one log line and leaves the glass in place.
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(glass.activeInHierarchy());

    shatter->setEnabled(true);
    EXPECT_FALSE(shatter->explode(3).empty());  // traced on first use
    Log::clear();
    // The second call is refused silently, unlike the disabled one. The pointer can still be used
    // because no frame has run since the break.
    EXPECT_TRUE(shatter->explode(3).empty());
    EXPECT_TRUE(Log::lines().empty());
}

// Breaks itself on the first contact, from inside the physics notice.
struct BreakOnImpact : Component {
    std::vector<ObjectHandle>* pieces = nullptr;  // outlives the component, which goes with the glass
    // Later contacts are ignored once pieces is filled. The assignment reads the member after
    // explode has returned, so this component must survive the call although its own object is
    // being broken.
    void onContactBegin(const Collision&) override {
        if (pieces->empty()) *pieces = gameObject().getComponent<SpriteShatter>()->explode(3);
    }
};

TEST_F(SpriteShatterTest, GlassBrokenInItsContactNoticeFallsApartOnTheFloor) {
    GameObject& floor = runtime.createObject("Floor");
    // One unit thick and centred at -0.5, so its top is at y = 0. It has no rigid body and stays
    // put.
    floor.transform().setPosition({0.f, -0.5f, 0.f});
    floor.addComponent<BoxCollider2D>().setSize({20.f, 1.f});
    GameObject& glass = pane({0.f, 2.f});
    std::vector<ObjectHandle> pieces;
    glass.addComponent<BreakOnImpact>().pieces = &pieces;
    // The pane's lower edge starts one unit above the floor and lands after about 0.45 s, or 27
    // frames. The pieces are thus about one second old at the check after 90 frames and two
    // seconds old after 150, on either side of this lifetime.
    glass.getComponent<SpriteShatter>()->pieceLifetime = 1.5f;
    frames(60);
    ASSERT_GE(pieces.size(), 2u);
    frames(30);
    for (ObjectHandle h : pieces) {
        GameObject* piece = runtime.get(h);
        ASSERT_NE(piece, nullptr);
        EXPECT_GT(piece->transform().position().y, -0.05f);  // on the floor, not through it
    }
    frames(60);  // past their lifetime
    for (ObjectHandle h : pieces) EXPECT_EQ(runtime.get(h), nullptr);
}

}  // namespace
