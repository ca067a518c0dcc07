/*
 * Turns linear progress into eased progress and maps curve names to curves and back. ease()
 * settles both ends itself and passes only values strictly between 0 and 1 to evaluate(), which
 * picks the formula for the EaseType. Many "out" and "in-out" curves are computed from their "in"
 * formula by mirrorOut and mirrorInOut. parseEase and easeName share the table kNames, and
 * parseEase compares names only after normalized() has been applied to both sides. The only state
 * is a lookup table built on the first parseEase call.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace eng {

namespace {

constexpr double kPi = std::numbers::pi;

// The "in" shape of each family; "out" and "in-out" are built from it by mirroring, except
// where a family has its own closed form.
double inPow(double t, int n) { return std::pow(t, n); }

// Four parabolas of equal steepness that meet at height 1. Since n equals d squared, the first
// reaches 1 at t = 1/d; the next three dip to 0.75, 0.9375 and 0.984375 and climb back to 1. The
// limits and offsets belong together, so changing one alone makes the curve jump.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

constexpr double kBack = 1.70158;          // about a 10% overshoot
// Works out to about 2.595.
constexpr double kBackInOut = kBack * 1.525;

// Negative until t passes kBack / (kBack + 1), about 0.63, which is the pull back before the
// start. The coefficients differ by 1, so the result at t = 1 is 1.
double inBack(double t) { return (kBack + 1) * t * t * t - kBack * t * t; }

// A sine under a growing power of two. At t = 1 the sine's argument is -pi/2, giving 1, but at t =
// 0 the formula gives about -0.0005, so it relies on ease() to return a true 0 there.
double inElastic(double t) {
    constexpr double c = 2 * kPi / 3;
    return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c);
}

// Both halves give 0.5 at t = 0.5, where the sine's argument is -pi/2, so the curve has no jump at
// the switch.
double inOutElastic(double t) {
    constexpr double c = 2 * kPi / 4.5;
    if (t < 0.5) return -std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c) / 2;
    return std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c) / 2 + 1;
}

// A released spring: shoots past 1, swings back under it and settles, with the swing dying
// out completely at t = 1.
double spring(double t) { return 1 - std::exp(-6 * t) * std::cos(3 * kPi * t) * (1 - t); }

// Out and back with a dying shake: 0 at both ends, first and largest swing toward 1.
double punch(double t) { return (1 - t) * (1 - t) * std::sin(7 * kPi * t); }

// Turns the curve half a circle about its middle: with inQuad, t = 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
double mirrorOut(double (*in)(double), double t) { return 1 - in(1 - t); }
// Plays the shape at half size, then its mirror image: with inQuad, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
double mirrorInOut(double (*in)(double), double t) {
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double inQuad(double t) { return inPow(t, 2); }
double inCubic(double t) { return inPow(t, 3); }
double inQuart(double t) { return inPow(t, 4); }
double inQuint(double t) { return inPow(t, 5); }
double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
// Without the test, t = 0 would give 2 to the power -10, about 0.001, instead of 0.
double inExpo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * t - 10); }
// The max keeps a rounding error from putting a negative number under the root, which would give
// NaN.
double inCirc(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
// Here the "out" form is the basic one and "in" is mirrored from it.
double inBounce(double t) { return 1 - outBounce(1 - t); }

double evaluate(EaseType type, double t) {
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::InQuad: return inQuad(t);
        case EaseType::OutQuad: return mirrorOut(inQuad, t);
        case EaseType::InOutQuad: return mirrorInOut(inQuad, t);
        case EaseType::InCubic: return inCubic(t);
        case EaseType::OutCubic: return mirrorOut(inCubic, t);
        case EaseType::InOutCubic: return mirrorInOut(inCubic, t);
        case EaseType::InQuart: return inQuart(t);
        case EaseType::OutQuart: return mirrorOut(inQuart, t);
        case EaseType::InOutQuart: return mirrorInOut(inQuart, t);
        case EaseType::InQuint: return inQuint(t);
        case EaseType::OutQuint: return mirrorOut(inQuint, t);
        case EaseType::InOutQuint: return mirrorInOut(inQuint, t);
        case EaseType::InSine: return inSine(t);
        case EaseType::OutSine: return std::sin(t * kPi / 2);
        case EaseType::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        case EaseType::InExpo: return inExpo(t);
        case EaseType::OutExpo: return mirrorOut(inExpo, t);
        case EaseType::InOutExpo: return mirrorInOut(inExpo, t);
        case EaseType::InCirc: return inCirc(t);
        case EaseType::OutCirc: return mirrorOut(inCirc, t);
        case EaseType::InOutCirc: return mirrorInOut(inCirc, t);
        case EaseType::InBack: return inBack(t);
        case EaseType::OutBack: return mirrorOut(inBack, t);
        case EaseType::InOutBack: {
            // The in-out form overshoots a little more than the plain ones.
            auto in = [](double u) { return (kBackInOut + 1) * u * u * u - kBackInOut * u * u; };
            return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
        }
        case EaseType::InBounce: return inBounce(t);
        case EaseType::OutBounce: return outBounce(t);
        case EaseType::InOutBounce: return mirrorInOut(inBounce, t);
        case EaseType::InElastic: return inElastic(t);
        case EaseType::OutElastic: return mirrorOut(inElastic, t);
        case EaseType::InOutElastic: return inOutElastic(t);
        case EaseType::Spring: return spring(t);
        case EaseType::Punch: return punch(t);
    }
    // Reached only for a value outside the enum, which then behaves as Linear.
    return t;
}

struct NamedEase {
    std::string_view name;  // the usual spelling
    EaseType type;
};

// The order is free because lookups compare the type field. A missing row would still compile,
// leaving an entry with an empty name and type Linear.
constexpr std::array<NamedEase, kEaseTypeCount> kNames{{
    {"linear", EaseType::Linear},
    {"easeInQuad", EaseType::InQuad}, {"easeOutQuad", EaseType::OutQuad}, {"easeInOutQuad", EaseType::InOutQuad},
    {"easeInCubic", EaseType::InCubic}, {"easeOutCubic", EaseType::OutCubic}, {"easeInOutCubic", EaseType::InOutCubic},
    {"easeInQuart", EaseType::InQuart}, {"easeOutQuart", EaseType::OutQuart}, {"easeInOutQuart", EaseType::InOutQuart},
    {"easeInQuint", EaseType::InQuint}, {"easeOutQuint", EaseType::OutQuint}, {"easeInOutQuint", EaseType::InOutQuint},
    {"easeInSine", EaseType::InSine}, {"easeOutSine", EaseType::OutSine}, {"easeInOutSine", EaseType::InOutSine},
    {"easeInExpo", EaseType::InExpo}, {"easeOutExpo", EaseType::OutExpo}, {"easeInOutExpo", EaseType::InOutExpo},
    {"easeInCirc", EaseType::InCirc}, {"easeOutCirc", EaseType::OutCirc}, {"easeInOutCirc", EaseType::InOutCirc},
    {"easeInBack", EaseType::InBack}, {"easeOutBack", EaseType::OutBack}, {"easeInOutBack", EaseType::InOutBack},
    {"easeInBounce", EaseType::InBounce}, {"easeOutBounce", EaseType::OutBounce}, {"easeInOutBounce", EaseType::InOutBounce},
    {"easeInElastic", EaseType::InElastic}, {"easeOutElastic", EaseType::OutElastic}, {"easeInOutElastic", EaseType::InOutElastic},
    {"spring", EaseType::Spring},
    {"punch", EaseType::Punch},
}};

// Lower case without separators and without a leading "ease".
std::string normalized(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        if (ch == ' ' || ch == '_' || ch == '-' || ch == '\t') continue;
        // Only ASCII letters are folded, so the result does not depend on the locale.
        out.push_back(ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch);
    }
    // Runs after the separators are gone, so "ease_out_back" becomes "outback". A bare "ease" is
    // kept whole and matches no curve.
    if (out.size() > 4 && out.compare(0, 4, "ease") == 0) out.erase(0, 4);
    return out;
}

}  // namespace

float ease(EaseType type, float t) {
    if (!(t > 0)) return 0;  // also NaN
    // Exact end values, so rounding in a formula cannot leave a finished tween slightly off.
    if (t >= 1) return type == EaseType::Punch ? 0.f : 1.f;
    return float(evaluate(type, double(t)));
}

std::optional<EaseType> parseEase(std::string_view name) {
    // The table's names, normalised once.
    static const std::array<std::string, kEaseTypeCount> keys = [] {
        std::array<std::string, kEaseTypeCount> out;
        for (std::size_t i = 0; i < kNames.size(); ++i) out[i] = normalized(kNames[i].name);
        return out;
    }();
    std::string key = normalized(name);
    // A name that is empty or made only of separators ends here.
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return kNames[i].type;
    return std::nullopt;
}

EaseType easeFromName(std::string_view name) { return parseEase(name).value_or(EaseType::Linear); }

std::string_view easeName(EaseType type) {
    for (const auto& n : kNames)
        if (n.type == type) return n.name;
    return "linear";
}

}  // namespace eng
