/*
 * Runs particle systems in steps of 1/60 s and checks how many particles they emit, whether runs
 * repeat, and which space the particles live in. Most tests get a system from make, start it with
 * play, step the Runtime and then read the particle list or count. A non-zero seed fixes a
 * system's own sequence, while seed 0 ties it to the game's shared random numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        Log::setEcho(false);
        Log::clear();
    }
    ~ParticleSystemTest() override { Log::setEcho(true); }

    // Seed and settings go in before the test calls play, so the whole run follows from them. The
    // returned reference belongs to an object in rt and must not be used after that object is
    // destroyed.
    ParticleSystem& make(const ParticleSettings& s, int seed = 0) {
        GameObject& o = rt.createObject("Effect");
        auto& ps = o.addComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.randomSeed = seed;
        ps.applyPreset(s);
        return ps;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.f / 60.f);
    }

    Runtime rt;
};

TEST_F(ParticleSystemTest, EveryPresetPlaysAndDiesOut) {
    // Walking the list of names means that a newly listed preset is covered without a change here.
    for (auto name : ParticlePresets::names()) {
        SCOPED_TRACE(std::string(name));
        auto s = ParticlePresets::byName(name);
        ASSERT_TRUE(s);
        auto& ps = make(*s, 7);
        ps.play();
        frames(10);
        EXPECT_GT(ps.particleCount(), 0u);
        EXPECT_LE(static_cast<int>(ps.particleCount()), s->maxParticles);
        // A looping effect does not end by itself. Plain stop ends the emission but lets living
        // particles run out, unlike stop(true), which removes them at once.
        if (s->looping) ps.stop();
        // These 300 frames make 5 s, so a preset whose emission and particle lifetimes together
        // last longer would fail here.
        frames(60 * 5);
        EXPECT_FALSE(ps.isAlive());
        EXPECT_EQ(ps.particleCount(), 0u);
    }
    EXPECT_FALSE(ParticlePresets::byName("rainbow"));
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&](int seed) {
        auto& ps = make(ParticlePresets::explosion(), seed);
        ps.play();
        frames(10);
        // The list is taken before the object is destroyed, since the system's own particles go
        // with it.
        auto out = ps.particles();
        rt.destroyNow(ps.gameObject());
        return out;
    };
    auto a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    bool differs = a.size() != c.size();
    // Different sizes already settle the question. The loop runs when the sizes are equal, which
    // also keeps the index within c.
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].position.x != c[i].position.x;
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, UnseededSystemsFollowTheGameSeed) {
    auto run = [&] {
        // Seeding again inside each run puts the shared generator back to the same point; without
        // it the second run would carry on where the first stopped.
        Random::seed(5);
        auto& ps = make(ParticlePresets::sparks(), 0);
        ps.play();
        frames(3);
        float x = ps.particles().at(0).position.x;
        rt.destroyNow(ps.gameObject());
        return x;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(ParticleSystemTest, RateAndBurstsEmitOnSchedule) {
    ParticleSettings s;
    s.duration = 1.f;
    s.rate = 30.f;
    s.bursts = {{0.f, 5}, {0.5f, 7}};
    // A life of 10 s outlasts the test, so nothing dies and the count equals the total emitted.
    s.lifetimeMin = s.lifetimeMax = 10.f;
    s.maxParticles = 1000;
    auto& ps = make(s, 1);
    ps.play();
    frames(1);
    EXPECT_EQ(ps.particleCount(), 5u);  // the first burst; half a particle of rate carried
    frames(29);                          // 0.5 s: 15 from the rate and the second burst
    EXPECT_EQ(ps.particleCount(), 5u + 15u + 7u);
    frames(40);                          // past the end of the cycle: emission stopped
    // Seventy frames are about 1.17 s, but the cycle ends at 1 s, so the rate adds 30 * 1
    // particles and no more: 5 + 30 + 7 = 42.
    EXPECT_EQ(ps.particleCount(), 5u + 30u + 7u);
    EXPECT_FALSE(ps.isPlaying());

    s.looping = true;
    s.maxParticles = 20;
    auto& capped = make(s, 1);
    capped.play();
    // In 2.5 s the loop would emit far more than 20, as one cycle alone brings 42. Nothing dies in
    // that time, so the count stays at the limit while the system goes on playing.
    frames(150);
    EXPECT_TRUE(capped.isPlaying());
    EXPECT_EQ(capped.particleCount(), 20u);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    ParticleSettings s = ParticlePresets::touch();
    // Without speed or drag the particles stay where they were emitted, so the bounds show nothing
    // but the choice of space.
    s.speedMin = s.speedMax = 0.f;
    s.drag = 0.f;
    for (bool world : {true, false}) {
        s.worldSpace = world;
        auto& ps = make(s, 3);
        ps.play();
        // The first frame emits at the origin before the emitter moves. World space particles must
        // then still surround (0, 0), and local ones must have followed to (4, 0).
        frames(1);
        ps.transform().setPosition({4.f, 0.f, 0.f});
        frames(1);
        WorldRect b = ps.worldBounds();
        EXPECT_EQ(b.contains({0.f, 0.f}), world);
        EXPECT_EQ(b.contains({4.f, 0.f}), !world);
        rt.destroyNow(ps.gameObject());
    }
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsOnDemand) {
    GameObject& o = rt.createObject("Auto");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.applyPreset(ParticlePresets::smoke());
    EXPECT_TRUE(ps.isPlaying());  // played when enabled
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
    // emit works on a stopped system too, and the cleared list makes the count exactly the number
    // asked for.
    ps.emit(4);
    EXPECT_EQ(ps.particleCount(), 4u);
}

}  // namespace
