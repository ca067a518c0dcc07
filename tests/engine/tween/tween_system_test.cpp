// Tweens in a small world stepped frame by frame: operations, replacing, loops, timing,
// callbacks and stopping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/tween/tween_system.h"
#include "tests/engine/core/test_probe.h"

namespace eng::test {

// Receives completion messages by name.
class TweenReceiver : public Component {
public:
    // Kept in order of arrival, so a test can check the sequence and the count as well as the
    // names.
    std::vector<std::string> calls;
    void Arrived() { calls.push_back("Arrived"); }
    // Writes the argument into the log, which proves that onCompleteArg came through.
    void ArrivedAt(int n) { calls.push_back("ArrivedAt " + std::to_string(n)); }
    ENG_NO_FIELDS(TweenReceiver)
};
// Makes both methods known by name, which is how onCompleteMethod refers to them.
ENG_REGISTER(TweenReceiver, ENG_METHOD(TweenReceiver, Arrived), ENG_METHOD(TweenReceiver, ArrivedAt));

namespace {

// 1/60 has no exact binary value, so checks in the middle of a tween need a tolerance.
constexpr float kFrame = 1 / 60.f;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// GoogleTest builds a new fixture for each test, so tweens, warnings and the time scale never
// carry over from one test to the next.
class TweenTest : public ::testing::Test {
protected:
    World world{fixtureContent()};

    void run(float seconds) {
        // Time passes in whole frames. Rounding matters because a quotient just under 30 would
        // otherwise be cut to 29 frames and leave a half-second tween unfinished.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) world.frame(kFrame);
    }
    // The position is relative to the parent, and the object is active from the start, so it can
    // be tweened at once.
    Object* make(const std::string& name, Vec3 position = {}, Object* parent = nullptr) {
        Object* o = world.createObject(name, parent);
        o->setLocalPosition(position);
        return o;
    }
};

// One row of the table: the state to start from, the tween to request, and what read must return
// after half a second and after a full one. read also chooses the space, so a local move is
// checked in local coordinates.
struct TransformCase {
    const char* what;
    Vec3 startPosition, startEuler, startScale;
    std::function<bool(Object&)> request;  // linear, one second
    std::function<Vec3(const Object&)> read;
    Vec3 half, end;
};

TEST_F(TweenTest, TransformOperationsReachTheirTargetsOnTime) {
    const TweenOptions lin{.time = 1, .easing = "linear"};
    auto pos = [](const Object& o) { return o.position(); };
    auto localPos = [](const Object& o) { return o.localPosition(); };
    auto euler = [](const Object& o) { return o.localEulerAngles(); };
    auto scale = [](const Object& o) { return o.localScale(); };
    // Under the parent at x = 10, world 11 is local 1, so the local move to 3 passes 2 half way.
    // Turning from 350 to 10 starts from the equal angle -10 and passes 0, while a turn by 360 is
    // not wrapped and ends on 390. Scale by multiplies, 2 * 0.5 = 1, and scale add sums, 2 - 1 =
    // 1.
    const TransformCase cases[] = {
        {"move to", {1, 1, 0}, {}, {1, 1, 1}, [&](Object& o) { return moveTo(o, {5, -3, 2}, lin); }, pos, {3, -1, 1}, {5, -3, 2}},
        {"move by", {1, 1, 0}, {}, {1, 1, 1}, [&](Object& o) { return moveBy(o, {4, 0, 0}, lin); }, pos, {3, 1, 0}, {5, 1, 0}},
        {"move to, local", {11, 0, 0}, {}, {1, 1, 1},
         [&](Object& o) { return moveTo(o, {3, 0, 0}, {.time = 1, .easing = "linear", .local = true}); }, localPos, {2, 0, 0}, {3, 0, 0}},
        {"rotate to, the short way", {}, {0, 0, 350}, {1, 1, 1}, [&](Object& o) { return rotateTo(o, {0, 0, 10}, lin); }, euler, {0, 0, 0}, {0, 0, 10}},
        {"rotate by", {}, {0, 0, 30}, {1, 1, 1}, [&](Object& o) { return rotateBy(o, {0, 0, 360}, lin); }, euler, {0, 0, 210}, {0, 0, 390}},
        {"scale to", {}, {}, {1, 1, 1}, [&](Object& o) { return scaleTo(o, {3, 2, 1}, lin); }, scale, {2, 1.5f, 1}, {3, 2, 1}},
        {"scale by", {}, {}, {2, 2, 1}, [&](Object& o) { return scaleBy(o, {2, 0.5f, 1}, lin); }, scale, {3, 1.5f, 1}, {4, 1, 1}},
        {"scale add", {}, {}, {2, 2, 1}, [&](Object& o) { return scaleAdd(o, {1, -1, 0}, lin); }, scale, {2.5f, 1.5f, 1}, {3, 1, 1}},
    };
    // A moved parent, so that world and local moves differ.
    Object* parent = make("Parent", {10, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object* o = make(c.what, {}, parent);
        // This sets the world position, so it overrides the local origin that make gave the
        // object.
        o->setPosition(c.startPosition);
        o->setLocalEulerAngles(c.startEuler);
        o->setLocalScale(c.startScale);
        ASSERT_TRUE(c.request(*o));
        EXPECT_TRUE(isTweening(*o));
        run(0.5f);
        expectNear(c.read(*o), c.half);
        run(0.5f);
        // Exact equality demands that the last step sets the target itself, since interpolation
        // could miss it by a rounding error.
        EXPECT_EQ(c.read(*o), c.end) << "a finished tween lands exactly on its target";
        EXPECT_FALSE(isTweening(*o));
        // Runs on past the end to show that a finished tween leaves the value alone.
        run(0.5f);
        EXPECT_EQ(c.read(*o), c.end);
    }
}

TEST_F(TweenTest, EasingNameShapesTheWayAndIsCaseInsensitive) {
    Object* o = make("O");
    moveTo(*o, {8, 0, 0}, {.time = 1, .easing = "EASEOUTQUAD"});
    run(0.5f);
    // easeOutQuad at 0.5 is 1 - 0.5^2 = 0.75, and 0.75 * 8 = 6.
    EXPECT_NEAR(o->position().x, 6, 1e-3) << "three quarters of the way at half time";
    Object* d = make("Default");
    // An empty easing picks the default curve, OutExpo, which puts x at 0.96875 * 8 = 7.75. An
    // unknown name gives linear instead.
    moveTo(*d, {8, 0, 0}, {.time = 1, .easing = ""});
    run(0.5f);
    EXPECT_NEAR(d->position().x, 8 * ease(EaseType::OutExpo, 0.5f), 1e-3) << "the default curve";
}

TEST_F(TweenTest, IdenticalRequestIsIgnoredAndADifferentOneReplaces) {
    Object* o = make("O");
    int firstDone = 0, secondDone = 0;
    const TweenOptions first{.time = 1, .easing = "linear", .onComplete = [&] { ++firstDone; }};
    ASSERT_TRUE(moveTo(*o, {10, 0, 0}, first));
    run(0.5f);
    EXPECT_FALSE(moveTo(*o, {10, 0, 0}, first)) << "the same request again";
    // The easing is compared without regard to case, so Linear still counts as the same request.
    EXPECT_FALSE(moveTo(*o, {10, 0, 0}, {.time = 1, .delay = 3, .easing = "Linear"})) << "delay and callbacks are not compared";
    EXPECT_TRUE(rotateTo(*o, {0, 0, 90}, {.time = 1, .easing = "linear"})) << "another kind runs alongside";
    run(0.5f);
    EXPECT_EQ(o->position().x, 10) << "undisturbed by the ignored requests";
    // The rotation began half a second after the move, so it is only half way when the move ends.
    EXPECT_NEAR(o->localEulerAngles().z, 45, 1e-2);
    // The running tween keeps its own callback, and the ignored requests add no second completion.
    EXPECT_EQ(firstDone, 1);

    // Each differing field makes a different request, which restarts from where the object is.
    const std::vector<std::pair<const char*, TweenOptions>> differing = {
        {"time", {.time = 2, .easing = "linear"}},
        {"easing", {.time = 1, .easing = "easeInQuad"}},
        {"loop", {.time = 1, .easing = "linear", .loop = "pingPong"}},
        {"space", {.time = 1, .easing = "linear", .local = true}},
    };
    for (const auto& [field, opts] : differing) {
        SCOPED_TRACE(field);
        Object* p = make(field);
        firstDone = 0;
        moveTo(*p, {10, 0, 0}, first);
        run(0.5f);
        TweenOptions second = opts;
        // The replacement needs its own counter. It can still be running in the next round, where
        // a completion counted in firstDone would break that round's check for 0.
        second.onComplete = [&] { ++secondDone; };
        EXPECT_TRUE(moveTo(*p, {10, 0, 0}, second));
        EXPECT_TRUE(isTweening(*p, TweenKind::Move));
        run(0.5f);
        // Two seconds or easeInQuad give 5 + 5 * 0.25 = 6.25, and the other two give 7.5. Had the
        // first tween gone on, x would be 10.
        EXPECT_LT(p->position().x, 9.9f) << "the replacement started over from x = 5";
        EXPECT_EQ(firstDone, 0) << "a replaced tween never completes";
    }
    Object* q = make("Target");
    moveTo(*q, {10, 0, 0}, first);
    run(0.5f);
    EXPECT_TRUE(moveTo(*q, {-10, 0, 0}, first)) << "another target";
    // The new tween gets its full second from x = 5, however far the old one had come.
    run(1);
    EXPECT_EQ(q->position().x, -10);
}

TEST_F(TweenTest, ValueTweensHaveOneSlotPerKey) {
    Object* o = make("O");
    // -1 lies outside both ranges, so a setter that was never called shows up.
    float alpha = -1, volume = -1;
    Color color;
    Vec2 anchor;
    const TweenOptions lin{.time = 1, .easing = "linear"};
    tweenFloat(*o, "alpha", 1, 0, [&](float v) { alpha = v; }, lin);
    tweenFloat(*o, "volume", 0, 0.8f, [&](float v) { volume = v; }, lin);
    tweenColor(*o, "color", {1, 0, 0, 1}, {0, 0, 1, 0.5f}, [&](Color c) { color = c; }, lin);
    tweenVec2(*o, "anchor", {0, 0}, {100, -50}, [&](Vec2 v) { anchor = v; }, lin);
    // Half way, alpha of the color is between 1 and 0.5, so 0.75, and each part of the anchor is
    // half its target.
    run(0.5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4);
    EXPECT_NEAR(volume, 0.4f, 1e-4);
    EXPECT_NEAR(color.r, 0.5f, 1e-4);
    EXPECT_NEAR(color.b, 0.5f, 1e-4);
    EXPECT_NEAR(color.a, 0.75f, 1e-4);
    EXPECT_NEAR(anchor.x, 50, 1e-2);
    EXPECT_NEAR(anchor.y, -25, 1e-2);
    // A new alpha tween replaces the old one and leaves the other keys alone.
    float newAlpha = -1;
    EXPECT_TRUE(tweenFloat(*o, "alpha", 0.5f, 1, [&](float v) { newAlpha = v; }, lin));
    run(0.5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-3) << "the replaced tween is no longer called";
    // The new tween runs from 0.5 to 1, so half a second brings it to 0.75.
    EXPECT_NEAR(newAlpha, 0.75f, 1e-4);
    EXPECT_EQ(volume, 0.8f);
    EXPECT_EQ(color, (Color{0, 0, 1, 0.5f}));
}

// Expected values of a one-second tween from 0 to 1, read a quarter into its first, second and
// third leg.
struct LoopCase {
    const char* loop;
    float at025, at125, at225;
    bool running;
    int completions;  // by 2.25 s
};

TEST_F(TweenTest, LoopsPingPongAndRestart) {
    // At 1.25 s pingPong is a quarter of the way back, at 0.75, and at 2.25 s it climbs again
    // through 0.25. loop jumps back to 0 and reads 0.25 each time, while a tween played once rests
    // at 1.
    const LoopCase cases[] = {
        {"none", 0.25f, 1, 1, false, 1},
        {"pingPong", 0.25f, 0.75f, 0.25f, true, 2},
        {"loop", 0.25f, 0.25f, 0.25f, true, 2},
        {"round and round", 0.25f, 1, 1, false, 1},  // unknown: plays once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        Object* o = make(c.loop);
        float value = -1;
        int done = 0;
        tweenFloat(*o, "v", 0, 1, [&](float v) { value = v; },
                   {.time = 1, .easing = "linear", .loop = c.loop, .onComplete = [&] { ++done; }});
        run(0.25f);
        EXPECT_NEAR(value, c.at025, 1e-3);
        run(1);
        EXPECT_NEAR(value, c.at125, 1e-3);
        run(1);
        EXPECT_NEAR(value, c.at225, 1e-3);
        EXPECT_EQ(isTweening(*o), c.running);
        EXPECT_EQ(done, c.completions) << "a looping tween completes once per leg";
        stopTweens(*o);  // its callbacks point into this iteration
    }
}

TEST_F(TweenTest, ALongFrameCarriesItsRestIntoTheNextLegs) {
    Object* o = make("O");
    float loop = -1, pingPong = -1;
    int legs = 0;
    tweenFloat(*o, "loop", 0, 1, [&](float v) { loop = v; }, {.time = 0.25f, .easing = "linear", .loop = "loop"});
    tweenFloat(*o, "pingPong", 0, 1, [&](float v) { pingPong = v; },
               {.time = 0.25f, .easing = "linear", .loop = "pingPong", .onComplete = [&] { ++legs; }});
    // The frame is 0.05 s longer than a leg, which is a fifth of the next one: loop restarts and
    // reaches 0.2, pingPong turns round and reaches 1 - 0.2 = 0.8.
    world.frame(0.3f);
    EXPECT_NEAR(loop, 0.2f, 1e-4);
    EXPECT_NEAR(pingPong, 0.8f, 1e-4);
    // This one frame crosses the leg ends at 0.5 s and 0.75 s, and each must count as a
    // completion.
    world.frame(0.6f);  // 0.9 s: three legs over, a fourth (backwards) under way
    EXPECT_NEAR(pingPong, 0.4f, 1e-4);
    // 0.15 s into a leg of 0.25 s is 0.6 of the way.
    EXPECT_NEAR(loop, 0.6f, 1e-4);
    EXPECT_EQ(legs, 3);
}

TEST_F(TweenTest, RealTimeTweenRunsAtTimeScaleZeroWhileGameTimeOneStandsStill) {
    Object* o = make("O");
    float game = -1, real = -1;
    int realDone = 0;
    tweenFloat(*o, "game", 0, 1, [&](float v) { game = v; }, {.time = 0.5f, .easing = "linear"});
    tweenFloat(*o, "real", 0, 1, [&](float v) { real = v; },
               {.time = 0.5f, .easing = "linear", .realTime = true, .onComplete = [&] { ++realDone; }});
    // The world still gets its frames of 1/60 s, but game time no longer moves.
    world.setTimeScale(0);
    run(0.25f);
    EXPECT_NEAR(real, 0.5f, 1e-3);
    // Not -1: the setter has been given the start value even though no game time has passed.
    EXPECT_EQ(game, 0);
    run(0.5f);
    EXPECT_EQ(real, 1);
    // Real time has run 0.25 s beyond the end, and the completion must still come only once.
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(game, 0);
    EXPECT_TRUE(isTweening(*o, TweenKind::Value, "game"));
    // Half speed: game time moves at half the real rate.
    world.setTimeScale(0.5f);
    // Half a second at half speed is 0.25 s of game time, half of the tween.
    run(0.5f);
    EXPECT_NEAR(game, 0.5f, 1e-3);
}

TEST_F(TweenTest, CompletionMessagesReachRegisteredMethodsOfTheObjectOrATarget) {
    Object* o = make("Mover");
    auto* self = o->add<TweenReceiver>();
    Object* listener = make("Listener");
    auto* other = listener->add<TweenReceiver>();

    Vec3 seenAtCompletion{};
    // The callback and the named method are set together, and both must run when the tween
    // completes.
    moveTo(*o, {2, 0, 0},
           {.time = 0.5f, .onComplete = [&] { seenAtCompletion = o->position(); }, .onCompleteMethod = "ArrivedAt", .onCompleteArg = 7});
    scaleTo(*o, {2, 2, 1}, {.time = 0.25f, .onCompleteMethod = "Arrived", .onCompleteTarget = listener});
    rotateTo(*o, {0, 0, 90}, {.time = 0.25f, .onCompleteMethod = "NoSuchMethod"});  // ignored quietly
    // 0.3 s finishes the scale and the rotation but not the move, so only the listener has heard
    // anything so far.
    run(0.3f);
    EXPECT_TRUE(self->calls.empty());
    EXPECT_EQ(other->calls, (std::vector<std::string>{"Arrived"}));
    run(0.3f);
    EXPECT_EQ(self->calls, (std::vector<std::string>{"ArrivedAt 7"}));
    EXPECT_EQ(other->calls.size(), 1u);
    EXPECT_EQ(seenAtCompletion, (Vec3{2, 0, 0})) << "the final value is set before the callbacks";

    // A completion that goes on to the next leg of a route, in the same slot.
    std::vector<Vec3> route = {{0, 3, 0}, {-3, 3, 0}};
    std::size_t leg = 0;
    // next captures itself by reference, which needs a named std::function, and that variable must
    // outlive the tweens. Each completion asks for another move in the slot that is just
    // finishing; after the last leg the condition fails and the chain ends.
    std::function<void()> next = [&] {
        if (leg < route.size()) moveTo(*o, route[leg++], {.time = 0.25f, .onComplete = next});
    };
    next();
    // Two legs of 0.25 s fit well within this second.
    run(1);
    EXPECT_EQ(leg, 2u);
    EXPECT_EQ(o->position(), route.back());
    EXPECT_FALSE(isTweening(*o));
}

TEST_F(TweenTest, DelayWaitsAndTakesStartValuesWhenItEnds) {
    Object* o = make("O");
    int done = 0;
    // Start and target are both settled when the delay ends, so the object travels from 5 to 7 and
    // not from 0 to 2.
    moveBy(*o, {2, 0, 0}, {.time = 0.5f, .delay = 0.5f, .easing = "linear", .onComplete = [&] { ++done; }});
    run(0.25f);
    EXPECT_EQ(o->position(), (Vec3{}));
    EXPECT_TRUE(isTweening(*o)) << "waiting counts as running";
    o->setPosition({5, 0, 0});  // moved by something else during the delay
    // 0.75 s in all: 0.5 s of delay and half of the 0.5 s move.
    run(0.5f);
    EXPECT_NEAR(o->position().x, 6, 1e-3) << "half way from where it was when the delay ended";
    run(0.25f);
    EXPECT_EQ(o->position().x, 7);
    EXPECT_EQ(done, 1);

    // A real-time delay runs out at time scale 0.
    Object* r = make("R");
    world.setTimeScale(0);
    moveTo(*r, {1, 0, 0}, {.time = 0.25f, .delay = 0.25f, .realTime = true});
    // The delay and the move take 0.5 s together; the rest leaves a few frames to spare.
    run(0.55f);
    EXPECT_EQ(r->position().x, 1);
}

TEST_F(TweenTest, MoveAlongPathKeepsAnEvenPaceThroughThePoints) {
    // Jumps to the first point, then through the corner: by symmetry the corner is half way.
    Object* o = make("O", {100, 100, 0});
    ASSERT_TRUE(moveAlongPath(*o, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false, {.time = 1, .easing = "linear"}));
    // The jump to the first point happens within the call, before any frame has run.
    EXPECT_EQ(o->position(), (Vec3{}));
    float furthestOff = 0, sharpestTurn = 0;
    Vec3 last = o->position(), heading{1, 0, 0}, halfWay;
    for (int i = 1; i <= 60; ++i) {
        world.frame(kFrame);
        Vec3 p = o->position(), step = (p - last).normalized();
        if (i == 30) halfWay = p;
        // The route keeps to y >= 0 and x <= 4, so these two terms measure how far the curve
        // swings outside the corner.
        furthestOff = std::max(furthestOff, std::max(-p.y, p.x - 4));
        // The first step has no earlier step to compare with. The clamp keeps rounding from
        // pushing the dot product past 1, where acos returns NaN. A path of straight lines would
        // show the full 90 degrees of the corner here.
        if (i > 1) sharpestTurn = std::max(sharpestTurn, std::acos(std::clamp(step.dot(heading), -1.f, 1.f)) * kRadToDeg);
        last = p;
        heading = step;
    }
    expectNear(halfWay, {4, 0, 0}, 0.02f);
    EXPECT_EQ(o->position(), (Vec3{4, 4, 0}));
    EXPECT_LT(furthestOff, 0.5f) << "a smooth curve, not a wild swing around the corner";
    EXPECT_LT(sharpestTurn, 15.f) << "no corner on the way";

    // From the object's own position first; uneven spacing, even pace.
    Object* s = make("S", {-2, 0, 0});
    // The way is 2 + 6 = 8 units long, so a quarter of the time covers 2 units and reaches x = 0,
    // and half covers 4 and reaches x = 2. With equal time for each stretch, x would be only -1
    // after the first quarter.
    moveAlongPath(*s, {{0, 0, 0}, {6, 0, 0}}, true, {.time = 1, .easing = "linear"});
    EXPECT_EQ(s->position(), (Vec3{-2, 0, 0}));
    run(0.25f);
    expectNear(s->position(), {0, 0, 0}, 0.02f);
    run(0.25f);
    expectNear(s->position(), {2, 0, 0}, 0.02f);

    // Speed is measured along the path.
    Object* f = make("F", {0, 0, 0});
    // The straight legs add up to 8 units, about 2 s at speed 4. The curve differs a little from
    // them, so the checks at 1.9 s and 2.1 s bracket the end instead of naming it.
    moveAlongPath(*f, {{4, 0, 0}, {4, 4, 0}}, true, {.speed = 4, .easing = "linear"});
    run(1.9f);
    EXPECT_TRUE(isTweening(*f));
    run(0.2f);
    EXPECT_FALSE(isTweening(*f));
    EXPECT_EQ(f->position(), (Vec3{4, 4, 0}));

    EXPECT_FALSE(moveAlongPath(*f, {}, true)) << "an empty path is refused";
}

TEST_F(TweenTest, SpeedSetsTheTimeFromTheDistance) {
    Object* o = make("O");
    // A speed takes precedence over time: 8 units at 4 per second take 2 s, and the 100 is
    // ignored.
    moveTo(*o, {8, 0, 0}, {.time = 100, .speed = 4, .easing = "linear"});
    // For a rotation the speed is in degrees per second, so this takes one second.
    rotateBy(*o, {0, 0, 90}, {.speed = 90, .easing = "linear"});
    run(0.5f);
    EXPECT_NEAR(o->position().x, 2, 1e-3);
    EXPECT_NEAR(o->localEulerAngles().z, 45, 1e-2);
    run(0.5f);
    EXPECT_EQ(o->localEulerAngles().z, 90);
    EXPECT_NEAR(o->position().x, 4, 1e-3);
    run(1);
    EXPECT_EQ(o->position().x, 8);
}

// One way to interrupt an object's tweens; act takes the parent too, as some cases work through
// it.
struct StopCase {
    const char* what;
    std::function<void(World&, Object& o, Object& parent)> act;
};

TEST_F(TweenTest, DeactivatingOrDestroyingStopsWithoutCompleting) {
    // The case that switches the object off and on again between two frames fails if tweens look
    // at the active state only while stepping; the stop has to happen with the deactivation.
    const StopCase cases[] = {
        {"deactivated", [](World&, Object& o, Object&) { o.setActive(false); }},
        {"parent deactivated", [](World&, Object&, Object& p) { p.setActive(false); }},
        {"deactivated and activated again at once", [](World&, Object& o, Object&) { o.setActive(false); o.setActive(true); }},
        {"destroyed", [](World& w, Object& o, Object&) { w.destroy(&o); }},
        {"parent destroyed", [](World& w, Object&, Object& p) { w.destroy(&p); }},
        {"stopped", [](World&, Object& o, Object&) { stopTweens(o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Object* parent = make("Parent");
        Object* o = make("O", {}, parent);
        auto* receiver = o->add<TweenReceiver>();
        int done = 0;
        // Both tweens share these options, so a completion of either would show in done or in the
        // receiver's log.
        const TweenOptions opts{.time = 1, .easing = "linear", .onComplete = [&] { ++done; }, .onCompleteMethod = "Arrived"};
        moveTo(*o, {10, 0, 0}, opts);
        // A null setter is allowed, and the tween still takes its slot and runs its time.
        tweenFloat(*o, "alpha", 0, 1, nullptr, opts);
        run(0.5f);
        // After a destroy the raw pointer cannot tell whether its target still exists, but the Ref
        // turns false.
        Ref<TweenReceiver> alive(receiver);
        c.act(world, *o, *parent);
        // Also read in the destroyed cases, so the object must stay readable until the world steps
        // on.
        float x = o->position().x;
        run(1);
        EXPECT_EQ(done, 0);
        if (alive) {
            EXPECT_FALSE(isTweening(*o));
            EXPECT_EQ(o->position().x, x);
            EXPECT_TRUE(receiver->calls.empty());
            // Switches both back on, since the cases deactivate either the object or its parent.
            o->setActive(true);
            parent->setActive(true);
            run(1);
            EXPECT_EQ(o->position().x, x) << "it does not resume on activation";
        }
        // Counts tweens in the whole world, so it also covers destroyed objects, which can no
        // longer be asked.
        EXPECT_EQ(world.system<TweenSystem>().runningCount(), 0u);
    }
    // Nothing starts on an inactive object.
    Object* off = make("Off");
    off->setActive(false);
    EXPECT_FALSE(moveTo(*off, {1, 0, 0}));
    EXPECT_FALSE(isTweening(*off));
}

TEST_F(TweenTest, StopByKindAndKey) {
    Object* o = make("O");
    moveTo(*o, {1, 0, 0});
    scaleTo(*o, {2, 2, 1});
    tweenFloat(*o, "alpha", 0, 1, nullptr);
    tweenFloat(*o, "volume", 0, 1, nullptr);
    // With a key, only that one value tween stops.
    stopTween(*o, TweenKind::Value, "alpha");
    EXPECT_FALSE(isTweening(*o, TweenKind::Value, "alpha"));
    EXPECT_TRUE(isTweening(*o, TweenKind::Value, "volume"));
    EXPECT_TRUE(isTweening(*o, TweenKind::Value));
    // Without a key, every value tween on the object stops.
    stopTween(*o, TweenKind::Value);
    EXPECT_FALSE(isTweening(*o, TweenKind::Value));
    stopTween(*o, TweenKind::Move);
    EXPECT_FALSE(isTweening(*o, TweenKind::Move));
    EXPECT_TRUE(isTweening(*o, TweenKind::Scale));
    EXPECT_FALSE(isTweening(*o, TweenKind::Rotate));
    run(2);
    // The move was stopped before its first frame, so the object never left the origin, while the
    // scale ran to its end.
    EXPECT_EQ(o->position().x, 0);
    EXPECT_EQ(o->localScale(), (Vec3{2, 2, 1}));
}

TEST_F(TweenTest, BadNumbersGiveAMessageAndNoHarm) {
    Object* o = make("O");
    float nan = std::numeric_limits<float>::quiet_NaN();
    // Refused before it takes the slot, so nothing is running afterwards.
    EXPECT_FALSE(moveTo(*o, {nan, 0, 0}));
    EXPECT_FALSE(isTweening(*o));
    EXPECT_TRUE(moveTo(*o, {3, 0, 0}, {.time = -1}));  // taken as no time at all
    // With no time to fill, a single frame lands on the target.
    world.frame(kFrame);
    EXPECT_EQ(o->position().x, 3);
    EXPECT_TRUE(scaleTo(*o, {3, 3, 3}, {.time = 1, .easing = "wobbly"}));  // unknown: linear
    run(0.5f);
    // Linear from 1 to 3 reads 2 half way.
    EXPECT_NEAR(o->localScale().x, 2, 1e-3);
    // Each of the three bad requests leaves one warning, in the order of the calls. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(world.warnings().size(), 3u);
    EXPECT_NE(world.warnings()[0].find("not a finite number"), std::string::npos);
    EXPECT_NE(world.warnings()[1].find("time"), std::string::npos);
    EXPECT_NE(world.warnings()[2].find("\"wobbly\""), std::string::npos);
}

}  // namespace
}  // namespace eng::test
