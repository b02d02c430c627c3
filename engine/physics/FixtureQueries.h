#pragma once
#include <box2d/b2_math.h>

class b2Fixture;

namespace engine {

// Geometry questions about one Box2D fixture (one child for edges and chains), in world
// space, for the world's circle queries. Box2D 2.4 answers these only per shape pair.
class FixtureQueries {
public:
    // Distance from p to the fixture's surface, polygon skin included; negative inside
    // (minus the depth to the nearest side).
    static float signedDistance(const b2Fixture& fixture, int child, const b2Vec2& p);

    struct Hit {
        float fraction = 0.f;  // of translation
        b2Vec2 point{0.f, 0.f};
        b2Vec2 normal{0.f, 0.f};
    };

    // Sweeps a circle of radius from origin along translation. A circle that already
    // overlaps the fixture hits at fraction 0, with the normal from the nearest surface
    // point to the centre (or against the sweep when the centre is inside).
    static bool circleCast(const b2Fixture& fixture, int child, const b2Vec2& origin, float radius,
                           const b2Vec2& translation, Hit& hit);
};

}  // namespace engine
