// A whole game frame beside a bare Box2D step. The busiest shipped level (most bodies and
// joints) is played in the main scene, headless, for 10 simulated seconds (600 frames of
// 1/60 s) with a bullet always in flight: as soon as one stops, the gun fires the next. In
// the same process and interleaved with it, a bare b2World copied from the level's world
// after a second of play (every body, fixture, mass and joint) takes the same steps of
// 0.02 s with nothing else around it. Bodies are kept awake in both worlds.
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
//   frame_over_step  mean game frame / mean bare step (goal <= 1.3)
//   frame_over_own_step  mean game frame / mean step of the game's own world as Box2D
//                    times it (b2Profile): the same bodies with the same history. A copied
//                    twin starts with a fresh broad phase, tighter than the game world's
//                    (whose proxies grew while the level settled, keeping a few more
//                    untouching pairs to update), so its step runs some 10% quicker.
//   sim_over_bare    game time per simulated second / bare time per simulated second
//   worst_over_median  slowest game frame / median game frame (goal <= 2.5)
//   sim_per_wall     simulated seconds per wall second of game frames
//   frame_us, step_us, own_step_us, median_us, worst_us  the raw figures, microseconds
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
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

// A bare twin of a Box2D world: every body with its pose, speeds, damping, gravity scale
// and mass; every fixture with its shape, material and filter; every revolute, weld and
// distance joint with its anchors and limits. No contact listener: bare Box2D.
std::unique_ptr<b2World> copyWorld(const b2World& src, int* unsupportedJoints) {
    auto dst = std::make_unique<b2World>(src.GetGravity());
    dst->SetAllowSleeping(src.GetAllowSleeping());
    std::unordered_map<const b2Body*, b2Body*> twin;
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
            c->CreateFixture(&fd);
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
    return dst;
}

// The figures of one 10-second run, from its frame and step times in microseconds.
struct RunFigures {
    double frameMean = 0, stepMean = 0, ownMean = 0, frameMedian = 0, frameWorst = 0;
    double frameOverStep = 0, frameOverOwnStep = 0, simOverBare = 0, worstOverMedian = 0, simPerWall = 0;

    static RunFigures of(const std::vector<double>& frames, const std::vector<double>& bare,
                         const std::vector<double>& own) {
        auto mean = [](const std::vector<double>& v) {
            double sum = 0.0;
            for (double x : v) sum += x;
            return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
        };
        RunFigures r;
        if (frames.empty() || bare.empty() || own.empty()) return r;
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        r.frameMean = mean(frames);
        r.stepMean = mean(bare);
        r.ownMean = mean(own);
        r.frameMedian = sorted[sorted.size() / 2];
        r.frameWorst = sorted.back();
        const double gameTotal = r.frameMean * static_cast<double>(frames.size());
        const double bareTotal = r.stepMean * static_cast<double>(bare.size());
        r.frameOverStep = r.frameMean / r.stepMean;
        r.frameOverOwnStep = r.frameMean / r.ownMean;
        r.simOverBare = gameTotal / bareTotal;
        r.worstOverMedian = r.frameWorst / r.frameMedian;
        r.simPerWall = static_cast<double>(frames.size()) * kFrame / (gameTotal * 1e-6);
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
        std::unique_ptr<b2World> bare = copyWorld(world.box2dWorld(), &unsupported);
        for (b2Body* b = bare->GetBodyList(); b; b = b->GetNext()) b->SetSleepingAllowed(false);
        bodies = static_cast<size_t>(bare->GetBodyCount());
        joints = jointCount(*bare);
        // One frame untimed, the twin taking the same steps: its first step finds all its
        // contacts afresh, and the copy has just gone through the caches.
        {
            const uint64_t stepsBefore = world.stepCount();
            finger();
            s.frames(1);
            for (uint64_t k = stepsBefore; k < world.stepCount(); ++k)
                bare->Step(kStep, engine::physics::kVelocityIterations, engine::physics::kPositionIterations);
        }

        std::vector<double> gameFrames, bareSteps, ownSteps;
        for (int f = 0; f < kFrames; ++f) {
            finger();
            const uint64_t stepsBefore = world.stepCount();

            const auto t0 = Clock::now();
            s.runtime().frame(kFrame);
            gameFrames.push_back(micros(Clock::now() - t0));
            // Box2D's own clock of the game world's step (the frame's last one; a frame
            // takes one step or none at this frame rate).
            if (world.stepCount() > stepsBefore) ownSteps.push_back(world.box2dWorld().GetProfile().step * 1000.0);

            // The bare twin takes the steps the game took in this frame, each timed alone.
            for (uint64_t k = stepsBefore; k < world.stepCount(); ++k) {
                const auto t1 = Clock::now();
                bare->Step(kStep, engine::physics::kVelocityIterations, engine::physics::kPositionIterations);
                bareSteps.push_back(micros(Clock::now() - t1));
            }
        }
        benchmark::DoNotOptimize(bare->GetBodyList());
        runs.push_back(RunFigures::of(gameFrames, bareSteps, ownSteps));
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
    state.counters["frame_over_own_step"] = median(&RunFigures::frameOverOwnStep);
    state.counters["sim_over_bare"] = median(&RunFigures::simOverBare);
    state.counters["worst_over_median"] = median(&RunFigures::worstOverMedian);
    state.counters["sim_per_wall"] = median(&RunFigures::simPerWall);
    state.counters["frame_us"] = median(&RunFigures::frameMean);
    state.counters["step_us"] = median(&RunFigures::stepMean);
    state.counters["own_step_us"] = median(&RunFigures::ownMean);
    state.counters["median_us"] = median(&RunFigures::frameMedian);
    state.counters["worst_us"] = median(&RunFigures::frameWorst);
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
