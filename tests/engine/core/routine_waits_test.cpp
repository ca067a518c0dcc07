// Routines that wait on tweens, clips, conditions and each other; routines cut short; routines
// and timers started from a registered method.

#include <gtest/gtest.h>

#include "engine/render/animated_sprite.h"
#include "engine/tween/tween_system.h"
#include "tests/engine/core/test_probe.h"

namespace eng::test {
namespace {

// A behaviour with a registered routine and timer, to start them from the member.
class Sequencer : public Component {
public:
    int ticks = 0;
    // Shared by Pulse and Count, so a test that runs both sees the sum.
    int steps = 0;
    // Has no end of its own and runs until it is stopped. It counts before it waits, so the first
    // step falls in the call that starts it.
    Routine Pulse() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine Count(int n) {
        for (int i = 0; i < n; ++i) {
            ++steps;
            co_await NextFrame();
        }
    }
    void Tick() { ++ticks; }
    // Left out of the registration below, for the test of what happens when such a method is used.
    void NotRegistered() {}
    ENG_NO_FIELDS(Sequencer)
};
// Links each method to its name, which lets the tests start by pointer and stop or query by text
// such as "Pulse".
ENG_REGISTER(Sequencer, ENG_METHOD(Sequencer, Pulse), ENG_METHOD(Sequencer, Count), ENG_METHOD(Sequencer, Tick));

class RoutineWaits : public ::testing::Test {
protected:
    World world{fixtureContent()};
    Object* obj = world.createObject("R");
    Sequencer* seq = obj->add<Sequencer>();
    void frames(int n) {
        // Steps of 0.1 s: a tween of 0.3 s takes three frames, and a clip at 10 images per second
        // moves on by one image a frame.
        for (int i = 0; i < n; ++i) world.frame(0.1f);
    }
};

// The condition is taken by value because a routine outlives the call that makes it; a reference
// to the temporary function would dangle at the first wait. `out` is a reference, so the caller's
// variable must live until the routine ends.
Routine untilThen(std::function<bool()> cond, int& out, int value, bool whileForm = false) {
    if (whileForm) co_await WaitWhile(cond);
    else co_await WaitUntil(cond);
    out = value;
}

TEST_F(RoutineWaits, UntilAndWhileCheckOnceAFrameAndNeverResumeInTheFrameTheyBegan) {
    bool open = true;  // holds from the start
    int until = 0, whileDone = 0;
    seq->startRoutine(untilThen([&] { return open; }, until, 1));
    seq->startRoutine(untilThen([&] { return !open; }, whileDone, 1, true));
    // The condition already holds, yet nothing has been written: a wait gives up control at least
    // once.
    EXPECT_EQ(until, 0);
    EXPECT_EQ(whileDone, 0);
    frames(1);
    EXPECT_EQ(until, 1);
    EXPECT_EQ(whileDone, 1) << "while a condition that is already false: resumes on the next step";

    bool busy = true;
    int done = 0;
    seq->startRoutine(untilThen([&] { return busy; }, done, 2, true));
    frames(3);
    EXPECT_EQ(done, 0);
    busy = false;
    frames(1);
    EXPECT_EQ(done, 2);
}

Routine growThen(Object& o, std::vector<std::string>& log) {
    scaleTo(o, {2, 2, 1}, {.time = 0.3f, .easing = "linear"});
    // True when the tween ran to its end, false when it was stopped or there was none.
    bool grown = co_await WaitForTween(o, TweenKind::Scale);
    log.push_back(grown ? "grown" : "cut");
    // Started after the wait, so the next tween begins where the first one ended.
    scaleTo(o, {3, 3, 1}, {.time = 0.3f, .easing = "linear"});
    // Read before the second tween has had a frame, so it shows the scale that tween starts from:
    // 2.
    log.push_back(std::to_string(o.localScale().x));
}

TEST_F(RoutineWaits, ATweenWaitResumesInTheFrameItEndsAndTellsAnEndFromAStop) {
    Object* star = world.createObject("Star");
    std::vector<std::string> log;
    seq->startRoutine(growThen(*star, log));
    // 0.2 s of the 0.3 s have passed, so the routine must still be waiting.
    frames(2);
    EXPECT_TRUE(log.empty());
    frames(1);  // the tween ends in this frame's tween step; the routine goes on at its end
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "grown");
    EXPECT_FLOAT_EQ(std::stof(log[1]), 2.f);

    Object* other = world.createObject("Other");
    log.clear();
    seq->startRoutine(growThen(*other, log));
    frames(1);
    world.system<TweenSystem>().stop(*other);
    frames(1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "cut");

    // Nothing running on the object: the wait ends at once with false.
    log.clear();
    Object* idle = world.createObject("Idle");
    // The captures live in the lambda and not in the routine, so the lambda needs a name and must
    // outlive the routine. Started from a temporary, it would read dead references after its first
    // wait.
    auto wait = [&]() -> Routine {
        bool r = co_await WaitForTween(*idle, TweenKind::Move);
        log.push_back(r ? "true" : "false");
    };
    seq->startRoutine(wait());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"false"}));
}

TEST_F(RoutineWaits, AClipWaitEndsWhenTheClipPlaysOutAndIsFalseWhenAnotherBegins) {
    Object* o = world.createObject("Sprite");
    auto* s = o->add<AnimatedSprite>();
    const SpriteRef a("particle_soft"), b("particle_soft"), c("particle_soft");
    // "once" has three images at 10 per second, so it lasts 0.3 s. The checks fall at 0.2 and 0.4
    // s, clear of the exact end, where rounding of the time steps could tip the result.
    s->clips = {{"once", {a, b, c}, 10, false}, {"loop", {a, b}, 10, true}};
    s->play("once");
    std::vector<std::string> log;
    auto wait = [&]() -> Routine {
        bool r = co_await WaitForClipEnd(*s);
        log.push_back(r ? "ended" : "replaced");
    };
    seq->startRoutine(wait());
    frames(2);
    EXPECT_TRUE(log.empty());
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"ended"}));

    log.clear();
    s->play("loop");
    seq->startRoutine(wait());
    // Half a second, more than two rounds of the 0.2 s loop.
    frames(5);
    EXPECT_TRUE(log.empty()) << "a looping clip never ends by itself";
    s->play("once");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"replaced"}));
}

// Counts before each wait, so the first count falls at the start and the last wait leads only to
// the end: with 2 it counts at the start and in the first frame, and finishes in the second.
Routine countFor(int frames, int& counter) {
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await NextFrame();
    }
}

TEST_F(RoutineWaits, AnyOfEndsWithTheFirstAndStopsTheRest) {
    int quick = 0, slow = 0;
    bool after = false;
    auto race = [&]() -> Routine {
        co_await seq->anyOf(countFor(2, quick), countFor(100, slow));
        after = true;
    };
    seq->startRoutine(race());
    frames(6);
    EXPECT_TRUE(after);
    EXPECT_EQ(quick, 2);
    int slowAtEnd = slow;
    // A loose bound, since it doesn't matter whether the slower routine gets one more step in the
    // frame the quick one ends.
    EXPECT_LE(slowAtEnd, 4);
    frames(5);
    EXPECT_EQ(slow, slowAtEnd) << "the slower one was stopped";

    // Stopping the routine that waits stops the ones it started.
    int a = 0, b = 0;
    auto both = [&]() -> Routine { co_await seq->anyOf(countFor(100, a), countFor(100, b)); };
    RoutineHandle h = seq->startRoutine(both());
    frames(2);
    seq->stopRoutine(h);
    frames(2);
    // Taken a little after the stop, then compared three frames later. Both counters must stand
    // still, not just one.
    int a0 = a, b0 = b;
    frames(3);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
}

TEST_F(RoutineWaits, StopIfCutsARoutineShortAndWhatAwaitedItGoesOnAtOnce) {
    int counted = 0;
    bool hit = false;
    std::vector<std::string> log;
    auto outer = [&]() -> Routine {
        // Only the inner routine is cut. It counts once at the start and once in each of three
        // frames, making 4; in the next frame the condition is met before it can count again, and
        // the outer one logs "after 4" in that same frame.
        co_await countFor(100, counted).stopIf([&] { return hit; });
        log.push_back("after " + std::to_string(counted));
        co_await NextFrame();
        log.push_back("next");
    };
    seq->startRoutine(outer());
    frames(3);
    hit = true;
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"after 4"}));
    frames(1);
    EXPECT_EQ(log.back(), "next");

    // A routine started with a stop condition simply ends.
    int alone = 0;
    bool stop = false;
    seq->startRoutine(countFor(100, alone).stopIf([&] { return stop; }));
    frames(2);
    stop = true;
    frames(3);
    // One count at the start and two in the frames before `stop` was set.
    EXPECT_EQ(alone, 3);
}

TEST_F(RoutineWaits, RoutinesAndTimersStartFromTheirMethodUnderItsRegisteredName) {
    seq->startRoutine(&Sequencer::Pulse);
    seq->startRoutine(&Sequencer::Count, 2);
    frames(3);
    // Pulse counts at its start and in three frames, which makes 4; Count adds 2, so the sum is 6.
    EXPECT_EQ(seq->steps, 1 + 2 + 3);  // Pulse: every frame; Count(2): two steps
    seq->stopRoutine("Pulse");  // the name it runs under is the method's
    frames(2);
    EXPECT_EQ(seq->steps, 6);

    seq->startRoutine(&Sequencer::Pulse);
    seq->stopRoutine(&Sequencer::Pulse);
    frames(2);
    // The new Pulse took its first step inside startRoutine, before it was stopped, which accounts
    // for the single extra count.
    EXPECT_EQ(seq->steps, 7);

    seq->invokeRepeating(&Sequencer::Tick, 0.1, 0.1);
    EXPECT_TRUE(seq->isInvoking("Tick"));
    frames(3);
    seq->cancelInvoke(&Sequencer::Tick);
    EXPECT_FALSE(seq->isInvoking(&Sequencer::Tick));
    int ticks = seq->ticks;
    // Three frames could bring three ticks, but the sums of 0.1 may round to just below a due
    // time, so two are enough.
    EXPECT_GE(ticks, 2);
    frames(3);
    EXPECT_EQ(seq->ticks, ticks);

    // A method that is not registered starts nothing and says so once.
    seq->invoke(&Sequencer::NotRegistered, 0);
    EXPECT_FALSE(seq->isInvoking(&Sequencer::NotRegistered));
    bool warned = false;
    // Looks through all warnings, because others may have been recorded as well.
    for (auto& w : world.warnings()) warned |= w.find("not registered") != std::string::npos;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace eng::test
