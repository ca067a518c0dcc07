// Objects, hooks, time, routines, timers, finding and destroying.

#include <gtest/gtest.h>

#include "tests/engine/core/test_probe.h"

namespace eng::test {
// Tick and Add are the methods the timer and message tests below reach by their string names.
ENG_REGISTER(Probe, ENG_METHOD(Probe, Tick), ENG_METHOD(Probe, Add));

namespace {

class WorldTest : public ::testing::Test {
protected:
    // The log is static and outlives each fixture, so entries from an earlier test would otherwise
    // show up in this one.
    void SetUp() override { hookLog().clear(); }
    World world{fixtureContent()};
    // The label is set only after add() has returned, so the awake and enable entries of these
    // probes carry an empty label.
    Probe* probe(const std::string& name, Object* parent = nullptr) {
        Object* o = world.createObject(name, parent);
        auto* p = o->add<Probe>();
        p->label = name;
        return p;
    }
};

TEST_F(WorldTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    Object* o = world.createObject("A");
    auto* p = o->add<Probe>();
    p->label = "A";
    // awake and enable run inside the add, before the label was set.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{":awake", ":enable"}));
    hookLog().clear();
    world.frame(0.02f);  // exactly one fixed step
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"A:start", "A:fixed", "A:update", "A:late"}));
    hookLog().clear();
    world.frame(0.01f);  // not enough game time for a fixed step
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"A:update", "A:late"}));
}

TEST_F(WorldTest, UpdatesFollowCreationOrderAndSkipDisabled) {
    probe("one");
    auto* two = probe("two");
    probe("three");
    // Disabled after all three exist, so the result also shows that the gap leaves the order of
    // the others alone.
    two->setEnabled(false);
    hookLog().clear();
    world.frame(0.01f);
    EXPECT_EQ(only("update"), (std::vector<std::string>{"one:update", "three:update"}));
}

TEST_F(WorldTest, ObjectCreatedInactiveAwakesOnFirstActivation) {
    Object* o = world.createDetached("Later", nullptr);
    // Switched off before activateNew, so the add and the activation both pass without a hook
    // being called.
    o->setActive(false);
    auto* p = o->add<Probe>();
    world.activateNew(o);
    p->label = "later";
    world.frame(0.01f);
    EXPECT_TRUE(hookLog().empty());
    o->setActive(true);
    // The 0.01 s of the frame before still counts towards the fixed step: 0.01 + 0.01 = 0.02,
    // hence one "later:fixed" here although this frame alone is too short for one.
    world.frame(0.01f);
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"later:awake", "later:enable", "later:start", "later:fixed", "later:update", "later:late"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrameAndDelayedDestroyUsesGameTime) {
    auto* a = probe("A");
    world.destroy(&a->object());
    EXPECT_EQ(world.findIncludingInactive("A"), &a->object());  // still there during the frame
    // Taken after destroy() was called: the reference is expected to turn false only once the
    // frame has ended.
    Ref<Probe> ref(a);
    world.frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.findIncludingInactive("A"), nullptr);
    EXPECT_EQ(only("destroy"), (std::vector<std::string>{"A:destroy"}));

    auto* b = probe("B");
    world.destroy(&b->object(), 0.5);
    world.setTimeScale(0);
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.f);
    EXPECT_NE(world.find("B"), nullptr) << "no game time passed";
    world.setTimeScale(1);
    // 29 frames are about 0.483 s of game time, just short of the 0.5 s delay. The two frames
    // further down bring it to about 0.517 s, so rounding at exactly 0.5 can't decide the result.
    for (int i = 0; i < 29; ++i) world.frame(1 / 60.f);
    EXPECT_NE(world.find("B"), nullptr);
    world.frame(1 / 60.f);
    world.frame(1 / 60.f);
    EXPECT_EQ(world.find("B"), nullptr);
}

TEST_F(WorldTest, FindByNameAndTagIsExactAndSkipsInactive) {
    auto* a = probe("Enemy");
    a->object().setTag("Enemigo");
    auto* b = probe("Enemy");
    b->object().setTag("Enemigo");
    EXPECT_EQ(world.find("Enemy"), &a->object());
    EXPECT_EQ(world.find("enemy"), nullptr);
    EXPECT_EQ(world.find("Enem"), nullptr);
    EXPECT_EQ(world.findWithTag("enemigo"), nullptr);
    // Two objects share the name and the tag. With the first one inactive the search has to go on
    // to the second, not give up at the first match.
    a->object().setActive(false);
    EXPECT_EQ(world.find("Enemy"), &b->object());
    EXPECT_EQ(world.findAllWithTag("Enemigo").size(), 1u);
    b->object().setName("Renamed");
    EXPECT_EQ(world.find("Enemy"), nullptr);
    EXPECT_EQ(world.find("Renamed"), &b->object());
    // A child of an inactive parent is inactive too.
    auto* child = probe("Child", &a->object());
    EXPECT_EQ(world.find("Child"), nullptr);
    a->object().setActive(true);
    EXPECT_EQ(world.find("Child"), &child->object());
    EXPECT_EQ(world.findOfType<Probe>(), a);
}

// Counts once when started and once more for each frame it is resumed in. It never ends by itself,
// and it writes to the caller's variable through a reference, so that variable must outlive the
// last frame that resumes it.
Routine countFrames(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame();
    }
}

// The flag stays false until the wait is over, so the caller can tell from outside whether the
// chosen clock has moved on by s seconds.
Routine waitThenSet(double s, bool real, bool& done) {
    if (real) co_await RealSeconds(s);
    else co_await Seconds(s);
    done = true;
}

TEST_F(WorldTest, RoutinesStopOnDeactivationButNotOnDisabling) {
    auto* p = probe("R");
    int n = 0;
    p->startRoutine("count", countFrames(n));
    EXPECT_EQ(n, 1) << "a routine runs at once up to its first wait";
    world.frame(0.01f);
    p->setEnabled(false);
    world.frame(0.01f);
    EXPECT_EQ(n, 3);
    // n went 1 at the start, 2 after the first frame and 3 after the second, which ran with the
    // component disabled. Deactivating the object ends the routine for good: activating it again
    // does not resume it, so n stays 3.
    p->object().setActive(false);
    p->object().setActive(true);
    world.frame(0.01f);
    EXPECT_EQ(n, 3);
}

TEST_F(WorldTest, RoutinesStopByNameOrHandle) {
    auto* p = probe("R");
    int a = 0, b = 0;
    p->startRoutine("a", countFrames(a));
    RoutineHandle hb = p->startRoutine("b", countFrames(b));
    // Stopped before any frame has run, so a keeps the 1 from its immediate start, while b gets
    // one frame more before its handle stops it.
    p->stopRoutine("a");
    world.frame(0.01f);
    p->stopRoutine(hb);
    world.frame(0.01f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(WorldTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeOnesDoNot) {
    auto* p = probe("R");
    bool game = false, real = false;
    p->startRoutine(waitThenSet(0.5, false, game));
    p->startRoutine(waitThenSet(0.5, true, real));
    world.setTimeScale(0);
    // 40 frames are about 0.67 s of real time, enough for the real wait of 0.5 s, while game time
    // does not advance at all.
    for (int i = 0; i < 40; ++i) world.frame(1 / 60.f);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    world.setTimeScale(1);
    // 31 frames are about 0.52 s of game time, so the whole wait is served only now.
    for (int i = 0; i < 31; ++i) world.frame(1 / 60.f);
    EXPECT_TRUE(game);
}

// The numbers pushed here and in parent() are the expected order across both routines; 2 is pushed
// as soon as the routine is awaited, without waiting for a frame.
Routine child(std::vector<int>& log) {
    log.push_back(2);
    co_await NextFrame();
    log.push_back(3);
}
Routine parent(std::vector<int>& log) {
    log.push_back(1);
    co_await child(log);
    log.push_back(4);
    // Reached in the same frame that resumed the child. The wait ends with that frame, so a single
    // frame() call adds 3, 4 and 5.
    co_await EndOfFrame();
    log.push_back(5);
}

TEST_F(WorldTest, AwaitedRoutineRunsToItsEndBeforeTheAwaitingOneGoesOn) {
    auto* p = probe("R");
    std::vector<int> log;
    p->startRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    world.frame(0.01f);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(WorldTest, TimersByNameFireWhileDisabledAndHaltAtTimeScaleZero) {
    auto* p = probe("T");
    p->invokeRepeating("Tick", 0.1, 0.1);
    p->setEnabled(false);
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.f);  // 1 s: 0.1, 0.2, ... 1.0
    EXPECT_EQ(p->count, 10);
    world.setTimeScale(0);
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.f);
    EXPECT_EQ(p->count, 10);
    world.setTimeScale(1);
    p->object().setActive(false);
    // Half a second, in which a running timer would have ticked about five more times.
    for (int i = 0; i < 30; ++i) world.frame(1 / 60.f);
    EXPECT_EQ(p->count, 10) << "paused while the object is inactive";
    p->object().setActive(true);
    p->cancelInvoke("Tick");
    EXPECT_FALSE(p->isInvoking("Tick"));
    for (int i = 0; i < 30; ++i) world.frame(1 / 60.f);
    EXPECT_EQ(p->count, 10);
}

TEST_F(WorldTest, OneShotInvokeAndMessages) {
    auto* p = probe("T");
    p->invoke("Tick", 0.25);
    // 14 frames are about 0.233 s, still short of the 0.25 s delay. The 60 frames after that would
    // show a second call if the timer repeated.
    for (int i = 0; i < 14; ++i) world.frame(1 / 60.f);
    EXPECT_EQ(p->count, 0);
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.f);
    EXPECT_EQ(p->count, 1);
    // The argument reaches Add(int): one tick plus 5 makes the 6 checked below.
    p->object().sendMessage("Add", 5);
    p->object().sendMessage("NoSuchMethod");  // ignored silently
    EXPECT_EQ(p->count, 6);
}

TEST_F(WorldTest, RandomSourceIsDeterministicForASeed) {
    World a(fixtureContent(), 42), b(fixtureContent(), 42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.random().range(0, 1000), b.random().range(0, 1000));
    // With both bounds equal the result can only be that bound.
    EXPECT_EQ(a.random().range(3, 3), 3);
}

TEST_F(WorldTest, AScenePlaysTheSameDrawsHoweverItWasReached) {
    // Loads the scene first and draws afterwards, so the five numbers depend on the state the load
    // leaves the random source in.
    auto drawsInSecond = [](World& w) {
        EXPECT_TRUE(w.loadSceneNow(1)) << w.lastError();
        std::vector<int> d;
        for (int i = 0; i < 5; ++i) d.push_back(w.random().range(0, 1000000));
        return d;
    };
    World direct(fixtureContent(), 42), after(fixtureContent(), 42), otherSeed(fixtureContent(), 43);
    for (World* w : {&direct, &after, &otherSeed}) ASSERT_TRUE(w->loadBuildList()) << w->lastError();
    ASSERT_TRUE(after.loadSceneNow(0));
    // These draws move the source of this world away from that of the direct one. The sequences
    // can only agree below if loading a scene sets the source anew from the run's seed and the
    // scene.
    for (int i = 0; i < 17; ++i) after.random().value();  // the first scene drew some
    const auto d = drawsInSecond(direct);
    EXPECT_EQ(drawsInSecond(after), d);
    EXPECT_NE(drawsInSecond(otherSeed), d) << "the run's seed still decides";
    ASSERT_TRUE(direct.loadSceneNow(0));
    EXPECT_NE(direct.random().range(0, 1000000), d[0]) << "and each scene has draws of its own";
}

TEST_F(WorldTest, TransformsComposeThroughParents) {
    Object* parent = world.createObject("P");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEulerAngles({0, 0, 90});
    parent->setLocalScale({2, 2, 1});
    Object* child = world.createObject("C", parent);
    child->setLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turned by 90 degrees
    // (0, 2, 0), and moved by the parent (10, 2, 0).
    Vec3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // The same chain backwards: the origin is (-10, 0, 0) from the parent, turned back (0, 10, 0),
    // and halved by the scale (0, 5, 0).
    child->setPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-4);
    EXPECT_NEAR(child->localPosition().y, 5, 1e-4);
    // Turning about y by 180 degrees mirrors.
    Object* m = world.createObject("M");
    m->setLocalEulerAngles({0, 180, 0});
    EXPECT_NEAR(m->transformPoint({1, 0, 0}).x, -1, 1e-4);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Systems made while the world is calling the systems (a contact hook starting the first
// tween, say) must not pull the list out from under the loop.
template <int N>
struct LateSystem : System {
    explicit LateSystem(World&) {}
    int steps = 0;
    void fixedStep(World&, float) override { ++steps; }
};
struct SystemMaker : System {
    explicit SystemMaker(World&) {}
    // Runs in each fixed step. The first call makes 24 systems while the world is still going
    // through its systems; the second asks for the same types and gets the existing ones, as their
    // step counts show.
    void fixedStep(World& w, float) override { make(w, std::make_integer_sequence<int, 24>{}); }
    // Each N is a type of its own, so the fold asks the world for one system per number, from left
    // to right.
    template <int... N>
    static void make(World& w, std::integer_sequence<int, N...>) { (w.system<LateSystem<N>>(), ...); }
};

TEST(WorldSystems, ASystemMadeDuringAPhaseIsSafeAndJoinsTheLoop) {
    World world{fixtureContent()};
    world.system<SystemMaker>();
    world.frame(0.02f);
    world.frame(0.02f);
    // Asking for a system that did not exist would make a new one with no steps, so a count of at
    // least 1 also proves that the last of the 24 was kept and called.
    EXPECT_GE(world.system<LateSystem<23>>().steps, 1);
    EXPECT_EQ(world.system<LateSystem<0>>().steps, 2) << "made in the first step, called in it and the next";
}

}  // namespace
}  // namespace eng::test
