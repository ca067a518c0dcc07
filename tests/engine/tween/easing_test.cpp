// Easing curves: end points, known values, overshoots and names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/easing.h"
#include "engine/tween/tween_system.h"

namespace eng {
namespace {

// Checks the curve function ease(), the lookups that turn text into curves and loop types, and the
// names that come back out. Sweeps over every curve go through nth, which casts an index, so the
// enumerators must run from 0 to kEaseTypeCount - 1 without gaps. The tables of known values and
// plain curves use text names instead, so a broken lookup fails there as well as a broken formula.
// Overshoots are judged from the samples that extremes collects. The tests share no state and may
// run in any order.
EaseType nth(int i) { return EaseType(i); }

TEST(Easing, EveryCurveStartsAtZeroAndEndsOnTargetAndClampsProgress) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        EaseType t = nth(i);
        SCOPED_TRACE(std::string(easeName(t)));
        // Punch swings out and comes back to where it began, so it ends on 0 where the other
        // curves end on 1.
        float end = t == EaseType::Punch ? 0.f : 1.f;
        EXPECT_EQ(ease(t, 0), 0.f);
        EXPECT_EQ(ease(t, 1), end);
        EXPECT_EQ(ease(t, -0.5f), 0.f);
        EXPECT_EQ(ease(t, 7), end);
        // NaN needs its own care in ease(): each comparison with it is false, so std::clamp would
        // hand it straight through.
        EXPECT_EQ(ease(t, std::nanf("")), 0.f);
        // No jump just inside either end.
        EXPECT_NEAR(ease(t, 1e-4f), 0, 0.02);
        // The tolerance has to allow for curves that are steep at an end. easeInCirc is still
        // sqrt(2e-4), about 0.014, short of 1 here.
        EXPECT_NEAR(ease(t, 1 - 1e-4f), end, 0.02);
    }
}

struct KnownPoint {
    const char* name;
    float t;
    float value;
};

TEST(Easing, KnownValues) {
    // Most values follow by hand. An out curve mirrors its in curve, so easeOutQuart at 0.5 is 1 -
    // 0.5^4 = 0.9375. An in-out curve plays the in curve at double speed and half height, so
    // easeInOutQuad at 0.25 is 0.5^2 / 2 = 0.125.
    const KnownPoint points[] = {
        {"linear", 0.3f, 0.3f},
        {"easeInQuad", 0.5f, 0.25f},         {"easeOutQuad", 0.5f, 0.75f},
        {"easeInCubic", 0.5f, 0.125f},       {"easeOutCubic", 0.5f, 0.875f},
        {"easeInQuart", 0.5f, 0.0625f},      {"easeOutQuart", 0.5f, 0.9375f},
        {"easeInQuint", 0.5f, 0.03125f},     {"easeOutQuint", 0.5f, 0.96875f},
        {"easeInSine", 0.5f, 0.2928932f},    {"easeOutSine", 0.5f, 0.7071068f},
        {"easeInExpo", 0.5f, 0.03125f},      {"easeOutExpo", 0.5f, 0.96875f},
        {"easeInCirc", 0.5f, 0.1339746f},    {"easeOutCirc", 0.5f, 0.8660254f},
        {"easeInBack", 0.5f, -0.0876975f},   {"easeOutBack", 0.5f, 1.0876975f},
        {"easeOutBounce", 0.5f, 0.765625f},  {"easeInBounce", 0.5f, 0.234375f},
        {"easeOutBounce", 1 / 2.75f, 1.f},   // the first landing
        {"easeOutElastic", 0.1f, 1.25f},     {"easeInElastic", 0.9f, -0.25f},
        {"easeInOutQuad", 0.25f, 0.125f},    {"easeInOutCubic", 0.75f, 0.9375f},
        {"easeInOutSine", 0.25f, 0.1464466f},
        // Every in-out curve passes the middle at half time.
        {"easeInOutQuad", 0.5f, 0.5f},  {"easeInOutCubic", 0.5f, 0.5f},   {"easeInOutQuart", 0.5f, 0.5f},
        {"easeInOutQuint", 0.5f, 0.5f}, {"easeInOutSine", 0.5f, 0.5f},    {"easeInOutExpo", 0.5f, 0.5f},
        {"easeInOutCirc", 0.5f, 0.5f},  {"easeInOutBack", 0.5f, 0.5f},    {"easeInOutBounce", 0.5f, 0.5f},
        {"easeInOutElastic", 0.5f, 0.5f},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.t));
        auto type = parseEase(p.name);
        // Stops the test on an unknown name, because the next line dereferences the optional.
        ASSERT_TRUE(type);
        EXPECT_NEAR(ease(*type, p.t), p.value, 1e-5);
    }
}

struct Extremes {
    // The start values lie far outside what a curve returns, so the first sample replaces both.
    float low = 1e9f, high = -1e9f, highAt = 0;
};

Extremes extremes(EaseType t) {
    Extremes e;
    for (int i = 0; i <= 1000; ++i) {
        float u = float(i) / 1000, v = ease(t, u);
        if (v < e.low) e.low = v;
        // The comma keeps both assignments under the if. The strict comparison leaves highAt at
        // the earliest sample that reached the peak.
        if (v > e.high) e.high = v, e.highAt = u;
    }
    return e;
}

TEST(Easing, BackSpringAndPunchLeaveTheRangeAsIntended) {
    Extremes outBack = extremes(EaseType::OutBack);
    EXPECT_NEAR(outBack.high, 1.1f, 0.005f) << "about a tenth past the target";
    EXPECT_GT(outBack.highAt, 0.5f);
    EXPECT_LT(outBack.highAt, 0.9f);
    // InBack is OutBack mirrored, so the tenth that one goes past the target is the tenth the
    // other dips below the start.
    EXPECT_NEAR(extremes(EaseType::InBack).low, -0.1f, 0.005f);

    Extremes spring = extremes(EaseType::Spring);
    EXPECT_GT(spring.high, 1.05f) << "a spring shoots past the target";
    EXPECT_LT(spring.high, 1.3f);
    EXPECT_GE(spring.low, 0.f);

    Extremes punch = extremes(EaseType::Punch);
    EXPECT_GT(punch.high, 0.6f) << "the first swing goes most of the way";
    EXPECT_LT(punch.highAt, 0.2f);
    EXPECT_LT(punch.low, 0.f) << "and swings back past the start";
}

TEST(Easing, PlainCurvesNeverTurnBack) {
    // Back, elastic, bounce, spring and punch curves are left out because they do turn back.
    const char* monotone[] = {"linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",
                              "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
                              "easeOutQuint", "easeInOutQuint", "easeInSine", "easeOutSine", "easeInOutSine",
                              "easeInExpo", "easeOutExpo", "easeInOutExpo", "easeInCirc", "easeOutCirc", "easeInOutCirc"};
    for (const char* name : monotone) {
        SCOPED_TRACE(name);
        EaseType t = *parseEase(name);
        float prev = 0;
        for (int i = 1; i <= 500; ++i) {
            float v = ease(t, float(i) / 500);
            // The small slack absorbs float rounding where a curve is almost flat; the upper limit
            // of 1 gets none.
            ASSERT_GE(v, prev - 1e-6f) << "at " << float(i) / 500;
            ASSERT_LE(v, 1.f);
            prev = v;
        }
    }
}

TEST(Easing, NamesIgnoreCaseSeparatorsAndPrefixAndRoundTrip) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        std::string name(easeName(nth(i)));
        std::string upper = name;
        // The parameter is unsigned char because std::toupper is undefined for negative values.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        EXPECT_EQ(parseEase(name), nth(i)) << name;
        EXPECT_EQ(parseEase(upper), nth(i)) << upper;
    }
    EXPECT_EQ(parseEase("easeoutback"), EaseType::OutBack);
    EXPECT_EQ(parseEase("ease_in_out_sine"), EaseType::InOutSine);
    EXPECT_EQ(parseEase("outBounce"), EaseType::OutBounce);
    EXPECT_EQ(parseEase("Spring"), EaseType::Spring);
    EXPECT_EQ(parseEase("wobble"), std::nullopt);
    EXPECT_EQ(parseEase(""), std::nullopt);
    // The bare prefix names no curve, so it must fail just as an empty text does.
    EXPECT_EQ(parseEase("ease"), std::nullopt);
    // parseEase reports an unknown name as nullopt, while easeFromName replaces it with Linear.
    EXPECT_EQ(easeFromName("wobble"), EaseType::Linear);
}

TEST(Easing, LoopNames) {
    EXPECT_EQ(parseLoop("none"), LoopType::None);
    EXPECT_EQ(parseLoop("pingPong"), LoopType::PingPong);
    EXPECT_EQ(parseLoop("PING-PONG"), LoopType::PingPong);
    EXPECT_EQ(parseLoop("Loop"), LoopType::Loop);
    EXPECT_EQ(parseLoop("forever"), std::nullopt);
    EXPECT_EQ(loopFromName("forever"), LoopType::None);
}

}  // namespace
}  // namespace eng
