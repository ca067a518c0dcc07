// Particle emitters: bursts, rate, lifetimes, colour over life, stop and clear, determinism.

#include <functional>

#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "tests/engine/core/test_probe.h"
#include "tests/engine/render/expect_color.h"

namespace eng::test {
namespace {

// Drives particle emitters by hand and checks what their pools hold afterwards. makeEmitter() sets
// the fields of a detached object and then activates it, so awake sees the final settings. Most
// tests then call burst() or play() and step simulate() with chosen times, which makes the
// expected counts simple arithmetic; others run whole world frames. Worlds are seeded where random
// values matter, so a run can be repeated.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 0};

// An emitter configured before its awake (as scene data would be); not playing unless asked.
ParticleEmitter* makeEmitter(World& world, std::function<void(ParticleEmitter&)> setup = {}) {
    Object* o = world.createDetached("Sparks", nullptr);
    auto* e = o->add<ParticleEmitter>();
    // These defaults come before setup, so a test can override them, as those with playOnAwake do.
    e->playOnAwake = false;
    e->lifetimeMin = e->lifetimeMax = 1;
    if (setup) setup(*e);
    world.activateNew(o);
    return e;
}

class ParticlesTest : public ::testing::Test {
protected:
    World world{fixtureContent(), 7};
};

TEST_F(ParticlesTest, BurstEmitsTheCountUpToThePool) {
    auto* e = makeEmitter(world, [](ParticleEmitter& p) { p.maxParticles = 20; });
    e->burst(5);
    EXPECT_EQ(e->particleCount(), 5);
    e->burst(100);
    // Only 15 of the 100 fit beside the 5 already there; the rest are dropped.
    EXPECT_EQ(e->particleCount(), 20);
    EXPECT_FALSE(e->isPlaying()) << "a burst from code does not start playing";
    e->simulate(0.1f);
    EXPECT_EQ(e->particleCount(), 20) << "not playing: no emission by rate";
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto* e = makeEmitter(world, [](ParticleEmitter& p) {
        p.lifetimeMin = 0.5f;
        p.lifetimeMax = 1.5f;
    });
    e->burst(50);
    for (const auto& p : e->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.5f);
    }
    // Just short of the shortest lifetime, so all 50 must still be there.
    e->simulate(0.49f);
    EXPECT_EQ(e->particleCount(), 50);
    int atOne = -1;
    for (int i = 1; i <= 11; ++i) {
        e->simulate(0.1f);
        // A particle that reaches its lifetime must be gone by the end of the same simulate()
        // call.
        for (const auto& p : e->particles()) EXPECT_LT(p.age, p.lifetime);
        if (i == 5) atOne = e->particleCount();  // 0.99 s
    }
    // With lifetimes spread from 0.5 to 1.5, some of the 50 should have died by 0.99 s and some
    // not. The fixture's fixed seed keeps this from varying between runs.
    EXPECT_GT(atOne, 0);
    EXPECT_LT(atOne, 50);
    EXPECT_EQ(e->particleCount(), 0) << "1.59 s: past the longest lifetime";
}

struct ColorCase {
    float t;
    Color expected;
};

class ColorOverLifeTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorOverLifeTest, KeysAreLerpedAndHeldPastTheEnds) {
    // Given out of order, as data may list them; the emitter sorts them at awake.
    std::vector<ColorKey> keys{{1, kBlue}, {0.2f, kRed}, {0.6f, kGreen}};
    World world{fixtureContent()};
    auto* e = makeEmitter(world, [&](ParticleEmitter& p) {
        p.colorOverLife = keys;
        p.lifetimeMin = p.lifetimeMax = 2;
        p.startSize = 1;
        p.endSize = 3;
    });
    e->burst(1);
    // The lifetime is 2, so stepping t * 2 seconds brings the particle to fraction t of its life.
    // At t = 1 its age equals its lifetime and it is removed, which leaves only the direct key
    // check below.
    e->simulate(GetParam().t * 2);
    ASSERT_EQ(e->particleCount(), GetParam().t < 1 ? 1 : 0);
    if (GetParam().t < 1) {
        expectColor(e->colorOf(e->particles()[0]), GetParam().expected);
        EXPECT_NEAR(e->sizeOf(e->particles()[0]), 1 + 2 * GetParam().t, 1e-4f);
    }
    // Uses the emitter's own list, sorted by now, not the unsorted local one. At t = 0.8, halfway
    // from green at 0.6 to blue at 1, alpha is 0.5 as well, because kBlue has alpha 0.
    expectColor(evaluateColorKeys(e->colorOverLife, GetParam().t), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Times, ColorOverLifeTest,
                         ::testing::Values(ColorCase{0.1f, kRed}, ColorCase{0.2f, kRed}, ColorCase{0.4f, {0.5f, 0.5f, 0, 1}},
                                           ColorCase{0.6f, kGreen}, ColorCase{0.8f, {0, 0.5f, 0.5f, 0.5f}},
                                           ColorCase{1.0f, kBlue}));

TEST(ColorKeys, NoKeysMeansWhiteAndDataIsChecked) {
    expectColor(evaluateColorKeys({}, 0.5f), Color::white());
    ColorKey k;
    from_json(Json::parse(R"({"time": 0.5, "color": "#ff000080"})"), k);
    EXPECT_FLOAT_EQ(k.time, 0.5f);
    // The alpha byte 80 is hexadecimal, 128 of 255, so it is not exactly one half.
    expectColor(k.color, {1, 0, 0, 128 / 255.f});
    EXPECT_THROW(from_json(Json::parse(R"({"time": 0.5, "colour": "#ff0000"})"), k), DataError);
    EXPECT_THROW(from_json(Json::parse(R"({"time": "half"})"), k), DataError);
}

TEST_F(ParticlesTest, RateCyclesAndBurstsPerCycle) {
    auto* e = makeEmitter(world, [](ParticleEmitter& p) {
        p.rate = 10;
        p.burstCount = 3;
        p.duration = 1;
        // Nothing dies during the test, so the particle count equals the number emitted.
        p.lifetimeMin = p.lifetimeMax = 100;
        p.maxParticles = 1000;
    });
    e->play();
    EXPECT_EQ(e->particleCount(), 3);
    for (int i = 0; i < 10; ++i) e->simulate(0.1f);
    EXPECT_EQ(e->particleCount(), 3 + 10 + 3) << "a second cycle began with its burst";
    e->setEmitting(false);
    for (int i = 0; i < 5; ++i) e->simulate(0.1f);
    // Half a second at rate 10 would have added 5 had emission stayed on.
    EXPECT_EQ(e->particleCount(), 16);

    auto* once = makeEmitter(world, [](ParticleEmitter& p) {
        p.rate = 10;
        p.looping = false;
        p.duration = 0.5f;
        p.lifetimeMin = p.lifetimeMax = 100;
    });
    once->play();
    for (int i = 0; i < 20; ++i) once->simulate(0.1f);
    // Emission ends with the single 0.5 s cycle: 10 * 0.5 = 5, although 2 s are simulated. The
    // emitter stays alive because its particles outlast it.
    EXPECT_EQ(once->particleCount(), 5);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(once->isAlive());
}

TEST_F(ParticlesTest, AFullPoolDropsNewParticlesAndNeverGrows) {
    auto* e = makeEmitter(world, [](ParticleEmitter& p) {
        p.playOnAwake = true;
        p.rate = 600;  // ten a frame, living a second: far more than the pool holds
        p.maxParticles = 50;
    });
    world.frame(1 / 60.f);
    // The address of the pool's storage is kept, so a reallocation shows up as a changed pointer
    // even if the count stays within the limit.
    const Particle* pool = e->particles().data();
    for (int i = 0; i < 120; ++i) {
        world.frame(1 / 60.f);
        ASSERT_LE(e->particleCount(), 50);
        ASSERT_EQ(e->particles().data(), pool) << "frame " << i << ": the pool was reallocated";
    }
    EXPECT_EQ(e->particleCount(), 50);
}

TEST_F(ParticlesTest, StopLetsParticlesFinishAndClearRemovesThem) {
    auto* e = makeEmitter(world, [](ParticleEmitter& p) { p.rate = 20; });
    e->play();
    for (int i = 0; i < 5; ++i) e->simulate(0.1f);
    const int live = e->particleCount();
    EXPECT_EQ(live, 10);
    e->stop();
    // The particles were emitted over the last 0.5 s, so after this step even the oldest has not
    // reached its lifetime of 1 s. The 0.6 s step below takes the newest past it.
    e->simulate(0.5f);
    EXPECT_EQ(e->particleCount(), live) << "stopped: no new ones, the live ones go on";
    EXPECT_FALSE(e->isPlaying());
    e->simulate(0.6f);
    EXPECT_EQ(e->particleCount(), 0);

    e->play();
    for (int i = 0; i < 5; ++i) e->simulate(0.1f);
    e->clear();
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_TRUE(e->isPlaying()) << "clear does not stop";
    e->simulate(0.1f);
    // One step of 0.1 s at rate 20 gives 2, so emission goes on at its usual rate after the clear.
    EXPECT_EQ(e->particleCount(), 2);
}

TEST_F(ParticlesTest, DeactivatingClearsAndPlayOnAwakeRestarts) {
    auto* e = makeEmitter(world, [](ParticleEmitter& p) {
        p.playOnAwake = true;
        p.burstCount = 4;
    });
    EXPECT_TRUE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 4);
    e->object().setActive(false);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    e->object().setActive(true);
    // Activating again plays from the start, so the opening burst of 4 comes back without a call
    // to play().
    EXPECT_EQ(e->particleCount(), 4);
}

// Runs 1.5 s with position, speed, angle and lifetime all given a range, so a draw out of order
// would show. Some lifetimes can end within the run, which brings removal into the comparison. The
// particles are returned by value because the world is destroyed on return.
std::vector<Particle> run(std::uint64_t seed) {
    World world{fixtureContent(), seed};
    auto* e = makeEmitter(world, [](ParticleEmitter& p) {
        p.playOnAwake = true;
        p.rate = 30;
        p.speedMin = 1;
        p.speedMax = 4;
        p.spread = 90;
        p.radius = 0.5f;
        p.lifetimeMin = 0.5f;
        p.lifetimeMax = 2;
        p.gravity = {0, -3};
    });
    for (int i = 0; i < 90; ++i) world.frame(1 / 60.f);
    return e->particles();
}

TEST(ParticleDeterminism, OneSeedGivesOneRun) {
    auto a = run(42), b = run(42), c = run(43);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    }
    bool differs = a.size() != c.size();
    // Runs only while no difference is known. If the sizes differ it is skipped, so c[i] stays in
    // range.
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == c[i].position);
    EXPECT_TRUE(differs);
}

TEST_F(ParticlesTest, DirectionSpreadAndSimulationSpace) {
    auto make = [&](ParticleSpace space) {
        return makeEmitter(world, [&](ParticleEmitter& p) {
            p.direction = 0;
            p.spread = 20;
            p.speedMin = p.speedMax = 2;
            p.simulationSpace = space;
        });
    };
    auto* inWorld = make(ParticleSpace::World);
    auto* local = make(ParticleSpace::Local);
    for (auto* e : {inWorld, local}) {
        e->object().setPosition({5, 1, 0});
        e->burst(20);
        e->simulate(0.5f);
        for (const auto& p : e->particles()) {
            float deg = std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg;
            // A spread of 20 is the full angle, 10 degrees to either side of the direction; the
            // extra 0.001 allows for rounding.
            EXPECT_LE(std::fabs(deg), 10.001f);
            EXPECT_NEAR(p.velocity.length(), 2, 1e-4f);
        }
    }
    Vec2 wBefore = inWorld->worldPositionOf(inWorld->particles()[0]);
    Vec2 lBefore = local->worldPositionOf(local->particles()[0]);
    // Speed 2 for 0.5 s moves a particle 1 unit from x = 5. At the edge of the spread the x part
    // is cos(10 degrees), about 0.985, hence the tolerance of 0.02.
    EXPECT_NEAR(wBefore.x, 6, 0.02f);
    EXPECT_NEAR(lBefore.x, 6, 0.02f);
    inWorld->object().setPosition({-5, 1, 0});
    local->object().setPosition({-5, 1, 0});
    EXPECT_EQ(inWorld->worldPositionOf(inWorld->particles()[0]), wBefore) << "world-space particles stay behind";
    Vec2 lAfter = local->worldPositionOf(local->particles()[0]);
    EXPECT_NEAR(lAfter.x, lBefore.x - 10, 1e-4f) << "local-space particles move with the emitter";

    Rect2 b = local->worldBounds();
    // The bounds are checked after the move, so they must follow the emitter in local space.
    for (const auto& p : local->particles()) EXPECT_TRUE(b.contains(local->worldPositionOf(p)));
    local->clear();
    EXPECT_TRUE(local->worldBounds().empty());
}

}  // namespace
}  // namespace eng::test
