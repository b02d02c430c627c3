// A whole game frame beside a bare Box2D step. The busiest shipped level (most bodies and
// joints) is played in the main scene, headless, for 10 simulated seconds (600 frames of
// 1/60 s) with a bullet always in flight: as soon as one stops, the gun fires the next. In
// the same process and interleaved with it, a bare b2World copied from the level's world
// after a second of play (every body, fixture, mass and joint) takes the same steps of
// 0.02 s with nothing else around it. Bodies are kept awake in every world.
//
// The reference twin is given the game world's broad phase as well: each fixture's
// enlarged box (Box2D grows a moving proxy's box ahead of its motion and keeps it while the
// body stays inside) is copied onto the twin's proxy, so the twin starts with the same
// candidate pairs and its step does the same narrow-phase work (the game world, whose
// figures are placed by code, gathers a few more during the run: pairs_game). A second
// twin, copied the plain way, starts from tight boxes and fewer pairs; it is stepped too,
// for comparison.
//
// Two kinds of fire:
//   /0 (sky)   the gun fires up into the empty sky, so the bullet probes every frame but
//              touches nothing and both worlds stay alike: the ratio is the game's own cost
//              over the same physics. This is the run the goals are about.
//   /1 (level) the gun fires at random points of the level: figures are shot loose, barrels
//              blow up, the level ends. The game's world then moves far more than its bare
//              twin (which nobody shoots), so its ratio is not a like-for-like figure; its
//              worst frames are those of real play: the retry panel and the finish dialog
//              coming up (about 1 ms each; the first dialog of a process opens its fonts).
//
// The run is repeated nine times; each counter is the median over the runs.
//
// Counters:
//   frame_over_step  mean game frame / mean step of the twin with the game's broad phase
//                    (goal <= 1.3)
//   frame_over_fresh_step  mean game frame / mean step of the plainly copied twin, whose
//                    fresh broad phase is tighter than the game world's (proxies that grew
//                    while the level settled keep a few more untouching pairs to update)
//   frame_over_own_step  mean game frame / mean step of the game's own world as Box2D
//                    times it (b2Profile): the same bodies with the same history
//   sim_over_bare    game time per simulated second / twin time per simulated second
//   worst_over_median  slowest game frame / median game frame (goal <= 2.5)
//   sim_per_wall     simulated seconds per wall second of game frames
//   frame_us, step_us, fresh_step_us, own_step_us, median_us, worst_us  the raw figures,
//                    microseconds
//   pairs_game, pairs_twin, pairs_fresh  Box2D contacts (touching or not) per step, mean
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <box2d/b2_broad_phase.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ServiceOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Storage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameComponentTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Weapon1.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 600;  // 10 simulated seconds
constexpr float kStep = 0.02f;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The main scene, built as a headless game run builds it, with its save store in a
// folder of its own.
class Session {
public:
    Session() {
        engine::Log::setEcho(false);
        engine::Resources::useDefaultRoots();
        game::LevelSource::setLevelsFolder("");
        engine::EngineComponentTypes::registerAll(registry_);
        game::GameComponentTypes::registerAll(registry_);
        dir_ = std::filesystem::temp_directory_path() / ("bench_frame_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        storage_.open(dir_ / "temp3.es3");
        engine::Storage::setCurrent(&storage_);
        engine::Random::seed(5);

        runtime_ = std::make_unique<engine::Runtime>();
        input_ = &runtime_->addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(*runtime_);
        auto& render =
            runtime_->addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render});
        render.setDevice(engine::OffscreenDevice::create(540, 960));
        render.setDrawEveryFrame(false);
        runtime_->addSystem<engine::LocalAdNetwork>({engine::FramePhase::Tweens}).settings().closeVideoWhenWatched =
            true;
        runtime_->addSystem<engine::ServiceOverlay>({engine::FramePhase::Late});
        runtime_->addSystem<engine::AudioManager>({engine::FramePhase::Input}, nullptr);
        engine::TemplateLibrary::setCurrent(&library_);
        scenes_ = std::make_unique<engine::SceneLoader>(library_);
        runtime_->setSceneProvider(scenes_.get());
        ok_ = runtime_->openScene("MainMenu");
        frames(2);
        menu_ = game::MainMenu::instane();
        ok_ = ok_ && menu_ && menu_->levelManager && menu_->mapManager;
    }
    ~Session() {
        runtime_.reset();
        scenes_.reset();
        engine::TemplateLibrary::setCurrent(nullptr);
        engine::Storage::setCurrent(nullptr);
        storage_.close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool ok() const { return ok_; }
    engine::Runtime& runtime() { return *runtime_; }
    game::LevelManager& levels() { return *menu_->levelManager.get(); }
    engine::PhysicsWorld& world() { return engine::PhysicsSystem::of(*runtime_).world(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->frame(kFrame);
    }
    // As a level page's button, then the frames until play opens (0.3 s).
    bool play(const std::string& name) {
        if (engine::GameObject* panel = runtime_->find("/UICanvas/MenuPanel")) panel->setActive(false);
        game::MapManager& maps = *menu_->mapManager.get();
        maps.thisMap = maps.FindMap(name);
        if (!maps.thisMap) return false;
        levels().levelname = name;
        levels().Play();
        for (int i = 0; i < 60 && !game::LevelManager::isActive; ++i) frames(1);
        return game::LevelManager::isActive;
    }
    // A finger put down at a world point; lifted at the same point on the next frame.
    void press(engine::Vec2 world, bool down) {
        if (engine::Camera* camera = engine::Camera::main())
            input_->pushPointer({down ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up,
                                 camera->worldToScreen(world)});
    }

private:
    engine::ComponentRegistry registry_;
    engine::TemplateLibrary library_{registry_};
    engine::Storage storage_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::SceneLoader> scenes_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::InputSystem* input_ = nullptr;
    game::MainMenu* menu_ = nullptr;
    bool ok_ = false;
};

// A bullet that still moves (one stopped at its last surface or out of view waits to go).
bool bulletInFlight(engine::Runtime& runtime) {
    for (engine::GameObject* o : runtime.findAllWithTag("bullet"))
        if (auto* b = o->getComponent<game::Bullet>(); b && !b->stopped()) return true;
    return false;
}

size_t jointCount(const b2World& w) {
    size_t n = 0;
    for (const b2Joint* j = w.GetJointList(); j; j = j->GetNext()) ++n;
    return n;
}

// The shipped level with the most bodies and joints once placed.
std::string busiestLevel(Session& s) {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(engine::Resources::contentRoot() + "/Levels"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    std::string best;
    size_t most = 0;
    for (const std::string& name : names) {
        if (!s.play(name)) continue;
        const b2World& w = s.world().box2dWorld();
        const size_t n = static_cast<size_t>(w.GetBodyCount()) + jointCount(w);
        if (n > most) most = n, best = name;
    }
    return best;
}

// Every proxy of a world's broad phase: its fixture, child and enlarged box.
struct Proxy {
    b2Fixture* fixture = nullptr;
    int32 child = 0;
    int32 id = 0;
    b2AABB box{};
};

std::vector<Proxy> proxiesOf(const b2World& w) {
    struct Gather {
        const b2BroadPhase* broadPhase;
        std::vector<Proxy>* out;
        bool QueryCallback(int32 id) {
            const auto* p = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(id));
            out->push_back({p->fixture, p->childIndex, id, broadPhase->GetFatAABB(id)});
            return true;
        }
    };
    std::vector<Proxy> out;
    Gather gather{&w.GetContactManager().m_broadPhase, &out};
    b2AABB everywhere;
    everywhere.lowerBound.Set(-1e9f, -1e9f);
    everywhere.upperBound.Set(1e9f, 1e9f);
    gather.broadPhase->Query(&gather, everywhere);
    return out;
}

// Gives each proxy of `dst` the box of its original in `src`. Box2D moves a proxy to a box
// it is handed grown by its margin, so the box handed over is the original shrunk by it.
// The twin's broad phase is reached through Box2D's public contact manager; its world is
// our own, not const.
void copyBroadPhase(const b2World& src, b2World& dst,
                    const std::unordered_map<const b2Fixture*, b2Fixture*>& twinOf) {
    std::map<std::pair<const b2Fixture*, int32>, b2AABB> boxes;
    for (const Proxy& p : proxiesOf(src))
        if (auto it = twinOf.find(p.fixture); it != twinOf.end()) boxes[{it->second, p.child}] = p.box;
    auto& broadPhase = const_cast<b2ContactManager&>(dst.GetContactManager()).m_broadPhase;
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    for (const Proxy& p : proxiesOf(dst)) {
        auto it = boxes.find({p.fixture, p.child});
        if (it == boxes.end()) continue;
        b2AABB inner;
        inner.lowerBound = it->second.lowerBound + margin;
        inner.upperBound = it->second.upperBound - margin;
        broadPhase.MoveProxy(p.id, inner, b2Vec2_zero);
    }
}

// A bare twin of a Box2D world: every body with its pose, speeds, damping, gravity scale
// and mass; every fixture with its shape, material and filter; every revolute, weld and
// distance joint with its anchors and limits; with sameBroadPhase, every proxy's enlarged
// box. No contact listener: bare Box2D.
std::unique_ptr<b2World> copyWorld(const b2World& src, bool sameBroadPhase, int* unsupportedJoints) {
    auto dst = std::make_unique<b2World>(src.GetGravity());
    dst->SetAllowSleeping(src.GetAllowSleeping());
    std::unordered_map<const b2Body*, b2Body*> twin;
    std::unordered_map<const b2Fixture*, b2Fixture*> twinFixture;
    for (const b2Body* b = src.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* c = dst->CreateBody(&d);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            twinFixture[f] = c->CreateFixture(&fd);
        }
        if (b->GetType() == b2_dynamicBody) {
            b2MassData mass;
            b->GetMassData(&mass);
            c->SetMassData(&mass);
        }
        twin[b] = c;
    }
    *unsupportedJoints = 0;
    for (const b2Joint* j = src.GetJointList(); j; j = j->GetNext()) {
        // Box2D hands out a joint's bodies only from a mutable joint; nothing is changed.
        b2Joint* mj = const_cast<b2Joint*>(j);
        b2Body* a = twin[mj->GetBodyA()];
        b2Body* b = twin[mj->GetBodyB()];
        switch (j->GetType()) {
            case e_revoluteJoint: {
                auto* r = static_cast<const b2RevoluteJoint*>(j);
                b2RevoluteJointDef d;
                d.bodyA = a, d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerAngle = r->GetLowerLimit();
                d.upperAngle = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled();
                d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.collideConnected = j->GetCollideConnected();
                dst->CreateJoint(&d);
                break;
            }
            case e_weldJoint: {
                auto* w = static_cast<const b2WeldJoint*>(j);
                b2WeldJointDef d;
                d.bodyA = a, d.bodyB = b;
                d.localAnchorA = w->GetLocalAnchorA();
                d.localAnchorB = w->GetLocalAnchorB();
                d.referenceAngle = w->GetReferenceAngle();
                d.stiffness = w->GetStiffness();
                d.damping = w->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                dst->CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto* dj = static_cast<const b2DistanceJoint*>(j);
                b2DistanceJointDef d;
                d.bodyA = a, d.bodyB = b;
                d.localAnchorA = dj->GetLocalAnchorA();
                d.localAnchorB = dj->GetLocalAnchorB();
                d.length = dj->GetLength();
                d.minLength = dj->GetMinLength();
                d.maxLength = dj->GetMaxLength();
                d.stiffness = dj->GetStiffness();
                d.damping = dj->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                dst->CreateJoint(&d);
                break;
            }
            default:
                ++*unsupportedJoints;
        }
    }
    if (sameBroadPhase) copyBroadPhase(src, *dst, twinFixture);
    return dst;
}

// The step times of one 10-second run, microseconds, and the contact counts beside them.
struct RunSamples {
    std::vector<double> frames, twin, fresh, own;
    std::vector<double> pairsGame, pairsTwin, pairsFresh;
};

// The figures of one 10-second run.
struct RunFigures {
    double frameMean = 0, stepMean = 0, freshMean = 0, ownMean = 0, frameMedian = 0, frameWorst = 0;
    double frameOverStep = 0, frameOverFreshStep = 0, frameOverOwnStep = 0, simOverBare = 0, worstOverMedian = 0,
           simPerWall = 0;
    double pairsGame = 0, pairsTwin = 0, pairsFresh = 0;

    static RunFigures of(const RunSamples& s) {
        auto mean = [](const std::vector<double>& v) {
            double sum = 0.0;
            for (double x : v) sum += x;
            return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
        };
        RunFigures r;
        if (s.frames.empty() || s.twin.empty() || s.fresh.empty() || s.own.empty()) return r;
        std::vector<double> sorted = s.frames;
        std::sort(sorted.begin(), sorted.end());
        r.frameMean = mean(s.frames);
        r.stepMean = mean(s.twin);
        r.freshMean = mean(s.fresh);
        r.ownMean = mean(s.own);
        r.frameMedian = sorted[sorted.size() / 2];
        r.frameWorst = sorted.back();
        const double gameTotal = r.frameMean * static_cast<double>(s.frames.size());
        const double bareTotal = r.stepMean * static_cast<double>(s.twin.size());
        r.frameOverStep = r.frameMean / r.stepMean;
        r.frameOverFreshStep = r.frameMean / r.freshMean;
        r.frameOverOwnStep = r.frameMean / r.ownMean;
        r.simOverBare = gameTotal / bareTotal;
        r.worstOverMedian = r.frameWorst / r.frameMedian;
        r.simPerWall = static_cast<double>(s.frames.size()) * kFrame / (gameTotal * 1e-6);
        r.pairsGame = mean(s.pairsGame);
        r.pairsTwin = mean(s.pairsTwin);
        r.pairsFresh = mean(s.pairsFresh);
        return r;
    }
};

void BM_GameFrameBesideBareStep(benchmark::State& state) {
    std::vector<RunFigures> runs;
    std::string level;
    size_t bodies = 0, joints = 0;
    int unsupported = 0;
    for (auto _ : state) {
        Session s;
        if (!s.ok()) {
            state.SkipWithError("the main scene did not build");
            return;
        }
        level = busiestLevel(s);
        if (level.empty() || !s.play(level)) {
            state.SkipWithError("no shipped level could be played");
            return;
        }
        engine::PhysicsWorld& world = s.world();
        for (auto* rb : s.runtime().findObjectsOfType<engine::RigidBody2D>())
            world.setSleepingAllowed(rb->bodyId(), false);
        s.levels().NumberOfMoves = 1000;  // shots enough for 10 s of fire
        engine::Random::seed(9);
        const bool atLevel = state.range(0) == 1;
        auto weapons = s.runtime().findObjectsOfType<game::Weapon1>();
        if (weapons.empty()) {
            state.SkipWithError("the level has no gun");
            return;
        }
        const engine::Vec2 gun = weapons.front()->transform().position().xy();
        // The finger: down when no bullet flies, up on the next frame.
        bool fingerDown = false;
        engine::Vec2 aim{};
        auto finger = [&] {
            if (fingerDown) {
                s.press(aim, false);
                fingerDown = false;
            } else if (!bulletInFlight(s.runtime())) {
                if (atLevel) {
                    aim = {engine::Random::range(-4.5f, 4.5f), engine::Random::range(-5.f, 4.f)};
                } else {  // 70 to 85 degrees up from the gun: over every figure, past every wall
                    const float a = engine::Random::range(70.f, 85.f) / 57.29578f;
                    aim = gun + engine::Vec2{std::cos(a), std::sin(a)} * 4.f;
                }
                s.press(aim, true);
                fingerDown = true;
            }
        };
        // A second of play before the run: the bodies placed a moment ago come to rest and
        // the run begins with a bullet already in flight. The bullet has no body, so the
        // world copied then is the level's own.
        for (int i = 0; i < 60 || (i < 240 && !bulletInFlight(s.runtime())); ++i) {
            finger();
            s.frames(1);
        }
        std::unique_ptr<b2World> twin = copyWorld(world.box2dWorld(), true, &unsupported);
        std::unique_ptr<b2World> fresh = copyWorld(world.box2dWorld(), false, &unsupported);
        for (b2World* w : {twin.get(), fresh.get()})
            for (b2Body* b = w->GetBodyList(); b; b = b->GetNext()) b->SetSleepingAllowed(false);
        bodies = static_cast<size_t>(twin->GetBodyCount());
        joints = jointCount(*twin);
        auto step = [](b2World& w) {
            w.Step(kStep, engine::physics::kVelocityIterations, engine::physics::kPositionIterations);
        };
        // Frames untimed until the game has taken a step, the twins taking the same steps:
        // a twin's first step finds all its contacts afresh, and the copies have just gone
        // through the caches.
        for (int i = 0; i < 3; ++i) {
            const uint64_t stepsBefore = world.stepCount();
            finger();
            s.frames(1);
            for (uint64_t k = stepsBefore; k < world.stepCount(); ++k) step(*twin), step(*fresh);
            if (world.stepCount() > stepsBefore) break;
        }

        RunSamples samples;
        for (int f = 0; f < kFrames; ++f) {
            finger();
            const uint64_t stepsBefore = world.stepCount();

            const auto t0 = Clock::now();
            s.runtime().frame(kFrame);
            samples.frames.push_back(micros(Clock::now() - t0));
            // Box2D's own clock of the game world's step (the frame's last one; a frame
            // takes one step or none at this frame rate).
            if (world.stepCount() > stepsBefore) {
                samples.own.push_back(world.box2dWorld().GetProfile().step * 1000.0);
                samples.pairsGame.push_back(world.box2dWorld().GetContactCount());
            }

            // The twins take the steps the game took in this frame, each timed alone.
            for (uint64_t k = stepsBefore; k < world.stepCount(); ++k) {
                const auto t1 = Clock::now();
                step(*twin);
                const auto t2 = Clock::now();
                step(*fresh);
                samples.fresh.push_back(micros(Clock::now() - t2));
                samples.twin.push_back(micros(t2 - t1));
                samples.pairsTwin.push_back(twin->GetContactCount());
                samples.pairsFresh.push_back(fresh->GetContactCount());
            }
        }
        benchmark::DoNotOptimize(twin->GetBodyList());
        benchmark::DoNotOptimize(fresh->GetBodyList());
        runs.push_back(RunFigures::of(samples));
        state.SetIterationTime(runs.back().frameMean * kFrames * 1e-6);  // the 600 game frames alone
    }
    if (runs.empty()) return;

    state.SetLabel(level + ": " + std::to_string(bodies) + " bodies, " + std::to_string(joints) + " joints" +
                   (unsupported ? ", " + std::to_string(unsupported) + " joints not copied" : ""));
    // Each figure as the median over the runs: the machine is shared, and a run now and
    // then loses the processor for a few milliseconds in one frame.
    auto median = [&](double RunFigures::*field) {
        std::vector<double> v;
        for (const RunFigures& r : runs) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["frame_over_step"] = median(&RunFigures::frameOverStep);
    state.counters["frame_over_fresh_step"] = median(&RunFigures::frameOverFreshStep);
    state.counters["frame_over_own_step"] = median(&RunFigures::frameOverOwnStep);
    state.counters["sim_over_bare"] = median(&RunFigures::simOverBare);
    state.counters["worst_over_median"] = median(&RunFigures::worstOverMedian);
    state.counters["sim_per_wall"] = median(&RunFigures::simPerWall);
    state.counters["frame_us"] = median(&RunFigures::frameMean);
    state.counters["step_us"] = median(&RunFigures::stepMean);
    state.counters["fresh_step_us"] = median(&RunFigures::freshMean);
    state.counters["own_step_us"] = median(&RunFigures::ownMean);
    state.counters["median_us"] = median(&RunFigures::frameMedian);
    state.counters["worst_us"] = median(&RunFigures::frameWorst);
    state.counters["pairs_game"] = median(&RunFigures::pairsGame);
    state.counters["pairs_twin"] = median(&RunFigures::pairsTwin);
    state.counters["pairs_fresh"] = median(&RunFigures::pairsFresh);
}

}  // namespace

// The reported time is that of the 600 game frames of one run.
BENCHMARK(BM_GameFrameBesideBareStep)
    ->ArgName("fire_at_level")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

BENCHMARK_MAIN();
