// One scene of about 300 bodies stepped three ways, side by side: bare Box2D, our physics
// layer (with contact delivery and interpolated poses read every step), and the whole
// runtime with its components (transform sync included). The goal: the layer costs at
// most 1.1 times bare Box2D per step. Read "step" (time per physics step).
//
// The scene: 20 rag dolls of 10 bodies and 9 limited hinges each, dropped onto a 10-row
// pyramid of boxes between static walls. Every dynamic body has a mass of 1 in both
// worlds (Box2D by density), so both simulate the same thing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

using namespace engine;

namespace {

// Also the value behind every "step" counter, so the loops and the reported time per step stay in
// agreement.
constexpr int kSteps = 150;  // 3 s: the dolls fall, hit the pyramid and pile up

struct Part {
    bool circle = false;
    Vec2 position{};
    Vec2 size{};  // box: full size; circle: radius in x
};
// Limits are in radians, as Box2D takes them; buildObjects converts them to degrees for the
// component.
struct Hinge {
    int parent = 0;  // indices into parts
    int child = 0;
    Vec2 anchor{};   // world point
    float lower = 0.f, upper = 0.f;
};
struct Wall {
    Vec2 position{};
    Vec2 size{};
};
// Plain data that all three builders read. Hinges refer to parts by index, so each builder must
// create its bodies in the order of parts. makeScene fills in 55 boxes, 200 doll parts, 180 hinges
// and 3 walls.
struct Scene {
    std::vector<Part> parts;
    std::vector<Hinge> hinges;
    std::vector<Wall> walls;
};

// Appends one doll whose hip line lies at the given point. The starting index is taken before any
// part is added, so the hinges can use doll-local numbers 0 to 9.
void addDoll(Scene& s, Vec2 at) {
    const int base = static_cast<int>(s.parts.size());
    auto part = [&](bool circle, Vec2 p, Vec2 size) { s.parts.push_back({circle, at + p, size}); };
    part(false, {0.f, 0.45f}, {0.5f, 0.9f});     // 0 torso
    part(true, {0.f, 1.12f}, {0.2f, 0.f});       // 1 head
    // The left side becomes parts 2 to 5 and the right side parts 6 to 9. The hinge loop below
    // relies on this order.
    for (float side : {-1.f, 1.f}) {
        part(false, {0.35f * side, 0.7f}, {0.15f, 0.4f});    // upper arm
        part(false, {0.35f * side, 0.3f}, {0.13f, 0.4f});    // lower arm
        part(false, {0.13f * side, -0.22f}, {0.18f, 0.44f}); // upper leg
        part(false, {0.13f * side, -0.66f}, {0.16f, 0.44f}); // lower leg
    }
    auto hinge = [&](int parent, int child, Vec2 p, float lo, float hi) {
        s.hinges.push_back({base + parent, base + child, at + p, lo, hi});
    };
    hinge(0, 1, {0.f, 0.92f}, -0.6f, 0.6f);
    // With k = 1, arm is 6: upper arm 6, lower arm 7, upper leg 8, lower leg 9. Anchors sit where
    // the parts meet: the elbow at 0.5 is both the bottom of the upper arm (0.7 - 0.2) and the top
    // of the lower arm (0.3 + 0.2).
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? -1.f : 1.f;
        const int arm = 2 + 4 * k;
        hinge(0, arm, {0.35f * side, 0.88f}, -2.f, 2.f);
        hinge(arm, arm + 1, {0.35f * side, 0.5f}, -2.f, 0.1f);
        hinge(0, arm + 2, {0.13f * side, 0.f}, -1.5f, 1.5f);
        hinge(arm + 2, arm + 3, {0.13f * side, -0.44f}, -0.1f, 2.f);
    }
}

Scene makeScene() {
    Scene s;
    // The floor's top face is at y = 0, and the side walls' inner faces are at x = -19.5 and 19.5.
    s.walls = {{{0.f, -0.5f}, {60.f, 1.f}}, {{-20.f, 15.f}, {1.f, 30.f}}, {{20.f, 15.f}, {1.f, 30.f}}};
    // Each row has one box fewer and starts half a box further right: row 0 has centres from -4.5
    // to 4.5, and row 9 is a single box at x = 0, y = 9.5.
    for (int row = 0; row < 10; ++row)
        for (int i = 0; i < 10 - row; ++i)
            s.parts.push_back({false, {-4.5f + 0.5f * row + float(i), 0.5f + float(row)}, {1.f, 1.f}});
    // Ten columns in two layers; doll 13 starts at x = -4.5, y = 17. The lowest feet reach 0.88
    // below the doll's origin, to y = 12.12, so they start clear of the pyramid's top at y = 10.
    for (int d = 0; d < 20; ++d) addDoll(s, {-13.5f + 3.f * float(d % 10), 13.f + 4.f * float(d / 10)});
    return s;
}

// Built once on first use and then shared, so all three benchmarks get identical input. The calls
// are made while timing is paused.
const Scene& scene() {
    static const Scene s = makeScene();
    return s;
}

// --- Bare Box2D --------------------------------------------------------------------------

std::unique_ptr<b2World> buildBare(const Scene& s, std::vector<b2Body*>& bodies) {
    auto w = std::make_unique<b2World>(b2Vec2(0.f, -9.81f));
    for (const Wall& wall : s.walls) {
        b2BodyDef bd;
        bd.position.Set(wall.position.x, wall.position.y);
        b2Body* b = w->CreateBody(&bd);
        b2PolygonShape box;
        // SetAsBox takes half extents, while the scene stores full sizes.
        box.SetAsBox(wall.size.x * 0.5f, wall.size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
    }
    for (const Part& p : s.parts) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(p.position.x, p.position.y);
        bd.angularDamping = 0.05f;
        b2Body* b = w->CreateBody(&bd);
        b2FixtureDef fd;
        fd.friction = 0.4f;
        b2PolygonShape box;
        b2CircleShape circle;
        if (p.circle) {
            circle.m_radius = p.size.x;
            fd.shape = &circle;
            // Box2D derives mass from density times area, so one over the area gives mass 1. A
            // head of radius 0.2 has an area of about 0.126 and so a density of about 7.96.
            fd.density = 1.f / (b2_pi * p.size.x * p.size.x);
        } else {
            box.SetAsBox(p.size.x * 0.5f, p.size.y * 0.5f);
            fd.shape = &box;
            fd.density = 1.f / (p.size.x * p.size.y);
        }
        b->CreateFixture(&fd);
        bodies.push_back(b);
    }
    for (const Hinge& h : s.hinges) {
        b2RevoluteJointDef jd;
        // Initialize turns the world anchor into local anchors from the bodies' current poses, so
        // it must run before the first step.
        jd.Initialize(bodies[size_t(h.parent)], bodies[size_t(h.child)], b2Vec2(h.anchor.x, h.anchor.y));
        jd.enableLimit = true;
        jd.lowerAngle = h.lower;
        jd.upperAngle = h.upper;
        w->CreateJoint(&jd);
    }
    return w;
}

void BM_BareBox2D(benchmark::State& state) {
    float sink = 0.f;
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration starts from a fresh world, because a pile that has already settled costs
        // less to step than one still falling.
        std::vector<b2Body*> bodies;
        auto w = buildBare(scene(), bodies);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) w->Step(0.02f, 8, 3);
        state.PauseTiming();
        // The world owns its bodies, so the position has to be read before the world is reset.
        sink += bodies.back()->GetPosition().y;
        w.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    // The rate multiplies kSteps by the iterations and divides by the time; kInvert flips that
    // into time per step. An iteration of 300 ms reports 300 / 150 = 2 ms.
    state.counters["step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// --- Our physics layer -------------------------------------------------------------------

struct CountingListener : ContactNoticeListener {
    long long notices = 0;
    float impulse = 0.f;
    // Does next to nothing with a notice, so the benchmark measures the delivery and not the
    // receiver.
    void onNotice(const ContactNotice& n) override {
        ++notices;
        impulse += n.normalImpulse;
    }
};

void buildLayer(PhysicsWorld& w, const Scene& s, std::vector<BodyId>& bodies) {
    for (const Wall& wall : s.walls) {
        BodyDef bd;
        bd.type = BodyType::Static;
        bd.position = wall.position;
        ColliderDef cd;
        cd.size = wall.size;
        w.addCollider(w.createBody(bd), cd);
    }
    for (const Part& p : s.parts) {
        BodyDef bd;
        bd.position = p.position;
        BodyId b = w.createBody(bd);
        ColliderDef cd;
        if (p.circle) {
            cd.shape = ColliderShape::Circle;
            cd.radius = p.size.x;
        } else {
            cd.size = p.size;
        }
        w.addCollider(b, cd);
        bodies.push_back(b);
    }
    for (const Hinge& h : s.hinges) {
        JointDef jd;
        jd.kind = JointKind::Hinge;
        // The joint belongs to the child and connects to the parent, and its anchor is relative to
        // the child. Nothing is rotated yet, so subtracting positions is enough: an elbow at
        // height 0.5 on a lower arm centred at 0.3 gives (0, 0.2).
        jd.body = bodies[size_t(h.child)];
        jd.connectedBody = bodies[size_t(h.parent)];
        jd.anchor = h.anchor - s.parts[size_t(h.child)].position;
        jd.useLimits = true;
        jd.lowerAngle = h.lower;
        jd.upperAngle = h.upper;
        w.createJoint(jd);
    }
}

void BM_PhysicsLayer(benchmark::State& state) {
    float sink = 0.f;
    long long notices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<PhysicsWorld>();
        CountingListener listener;
        w->setListener(&listener);
        std::vector<BodyId> bodies;
        buildLayer(*w, scene(), bodies);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            w->step();
            // What the runtime does with each body after its steps.
            const float alpha = w->interpolationAlpha();
            // Adding to sink uses every pose, so the compiler cannot drop the reads.
            for (BodyId b : bodies) sink += w->interpolated(b, alpha).position.x;
        }
        state.PauseTiming();
        notices += listener.notices;
        // The world goes before the listener it was given leaves scope at the end of this pass.
        w.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["notices/step"] = double(notices) / double(state.iterations() * kSteps);
}

// --- The runtime with components ------------------------------------------------------------

void buildObjects(Runtime& rt, const Scene& s) {
    for (const Wall& wall : s.walls) {
        GameObject& o = rt.createObject("Wall");
        o.transform().setPosition(Vec3(wall.position));
        o.addComponent<BoxCollider2D>().setSize(wall.size);
    }
    // Both lists run parallel to s.parts, so a hinge's indices find its objects. All parts exist
    // before the first joint is added.
    std::vector<RigidBody2D*> rbs;
    std::vector<GameObject*> objects;
    for (const Part& p : s.parts) {
        GameObject& o = rt.createObject("Part");
        o.transform().setPosition(Vec3(p.position));
        rbs.push_back(&o.addComponent<RigidBody2D>());
        if (p.circle) o.addComponent<CircleCollider2D>().setRadius(p.size.x);
        else o.addComponent<BoxCollider2D>().setSize(p.size);
        objects.push_back(&o);
    }
    for (const Hinge& h : s.hinges) {
        auto& j = objects[size_t(h.child)]->addComponent<HingeJoint2D>();
        j.useLimits = true;
        // Radians to degrees: a limit of -2 becomes about -114.6.
        j.lowerAngle = h.lower * 57.29578f;
        j.upperAngle = h.upper * 57.29578f;
        j.anchor = h.anchor - s.parts[size_t(h.child)].position;
        j.setConnectedBody(rbs[size_t(h.parent)]);
    }
}

void BM_RuntimeWithComponents(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<Runtime>();
        buildObjects(*rt, scene());
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) rt->frame(0.02f);  // one step per frame
        state.PauseTiming();
        // Teardown happens while timing is paused, as in the other two benchmarks.
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuntimeWithComponents)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
