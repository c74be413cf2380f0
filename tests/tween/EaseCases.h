/*
 * Gives tests one table to loop over, in which a float easing function can be compared with an
 * independent result for the same kind. The models run on a normalised t, and Expected() stretches
 * their result onto the wanted range. Several of them are built from others by reflection, so a
 * change to Bounce, ElasticIn or InBack also alters the curves derived from it.
 */
#pragma once
// The easing table shared by the tests: every kind with its name, the function under test
// and a double-precision model of its curve written straight from the closed-form equations.
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "tween/EaseCurve.h"
#include "tween/EaseType.h"

namespace ease_model {

using std::numbers::pi;
using std::pow;
using std::sqrt;

// Four parabolas that meet at height 1. Since n equals d squared, the first reaches 1 at t = 1/d;
// the next dips to 0.75 at 1.5/d and is back at 1 - 0.25 + 0.25 = 1 at 2/d. The later dips reach
// 0.9375 and 0.984375.
inline double Bounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * pow(t - 1.5 / d, 2) + 0.75;
    if (t < 2.5 / d) return n * pow(t - 2.25 / d, 2) + 0.9375;
    return n * pow(t - 2.625 / d, 2) + 0.984375;
}

// Elastic wave with amplitude envelope 2^(10 (t-1)); period p, phase p/4.
inline double ElasticIn(double t, double p) {
    const double v = t - 1;
    // At t = 1 the sine is -1 and the result exactly 1 in theory, but at t = 0 a small remainder
    // is left, about -0.0005 for p = 0.3. The callers therefore return both end points themselves.
    return -pow(2, 10 * v) * std::sin((v - p / 4) * 2 * pi / p);
}

constexpr double kBack = 1.70158;
constexpr double kInOutBack = kBack * 1.525;

// Normalised curves from 0 to 1; the caller maps them onto [from, to].
inline double Linear(double t) { return t; }
inline double InQuad(double t) { return t * t; }
inline double OutQuad(double t) { return 1 - pow(1 - t, 2); }
inline double InOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - pow(2 - 2 * t, 2) / 2; }
inline double InCubic(double t) { return pow(t, 3); }
// t - 1 is negative, and an odd power keeps that sign, so cubic and quintic add the term where
// quadratic and quartic subtract it.
inline double OutCubic(double t) { return 1 + pow(t - 1, 3); }
inline double InOutCubic(double t) { return t < 0.5 ? 4 * pow(t, 3) : 1 + pow(2 * t - 2, 3) / 2; }
inline double InQuart(double t) { return pow(t, 4); }
inline double OutQuart(double t) { return 1 - pow(t - 1, 4); }
inline double InOutQuart(double t) { return t < 0.5 ? 8 * pow(t, 4) : 1 - pow(2 * t - 2, 4) / 2; }
inline double InQuint(double t) { return pow(t, 5); }
inline double OutQuint(double t) { return 1 + pow(t - 1, 5); }
inline double InOutQuint(double t) { return t < 0.5 ? 16 * pow(t, 5) : 1 + pow(2 * t - 2, 5) / 2; }
inline double InSine(double t) { return 1 - std::cos(t * pi / 2); }
inline double OutSine(double t) { return std::sin(t * pi / 2); }
inline double InOutSine(double t) { return (1 - std::cos(pi * t)) / 2; }
// The exponential curves miss their ends slightly, as no end point is treated apart: this one
// starts at 2^-10, about 0.00098, and OutExpo ends at about 0.99902.
inline double InExpo(double t) { return pow(2, 10 * (t - 1)); }
inline double OutExpo(double t) { return 1 - pow(2, -10 * t); }
inline double InOutExpo(double t) {
    return t < 0.5 ? pow(2, 20 * t - 10) / 2 : 1 - pow(2, 10 - 20 * t) / 2;
}
// Above t = 1 the root gets a negative argument and the result is NaN.
inline double InCirc(double t) { return 1 - sqrt(1 - t * t); }
inline double OutCirc(double t) { return sqrt(1 - pow(t - 1, 2)); }
inline double InOutCirc(double t) {
    return t < 0.5 ? (1 - sqrt(1 - 4 * t * t)) / 2 : (1 + sqrt(1 - pow(2 * t - 2, 2))) / 2;
}
inline double InBounce(double t) { return 1 - Bounce(1 - t); }
inline double OutBounce(double t) { return Bounce(t); }
inline double InOutBounce(double t) {
    // Each half is a bounce at double speed and half height: t = 0.25 gives (1 - Bounce(0.5)) / 2
    // = (1 - 0.765625) / 2 = 0.1171875.
    return t < 0.5 ? (1 - Bounce(1 - 2 * t)) / 2 : (1 + Bounce(2 * t - 1)) / 2;
}
inline double InElastic(double t) { return t == 0 || t == 1 ? t : ElasticIn(t, 0.3); }
// The out curve is the in curve turned half a circle about (0.5, 0.5).
inline double OutElastic(double t) { return t == 0 || t == 1 ? t : 1 - ElasticIn(1 - t, 0.3); }
inline double InOutElastic(double t) {
    if (t == 0 || t == 1) return t;
    return t < 0.5 ? ElasticIn(2 * t, 0.45) / 2 : 1 - ElasticIn(2 - 2 * t, 0.45) / 2;
}
// Negative until t reaches kBack / (kBack + 1), about 0.63; at t = 0.5 it is about -0.088.
inline double InBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
inline double OutBack(double t) { return 1 - InBack(1 - t); }
inline double InOutBack(double t) {
    const double u = 2 * t;
    if (u < 1) return u * u * ((kInOutBack + 1) * u - kInOutBack) / 2;
    const double v = u - 2;
    return (v * v * ((kInOutBack + 1) * v + kInOutBack) + 2) / 2;
}

}  // namespace ease_model

struct EaseCase {
    Quenlar::EaseType type;
    std::string_view name;
    float (*ease)(float from, float to, float t);
    double (*model)(double t);

    // The result may leave the range: InBack from 10 to 20 gives about 9.12 at t = 0.5.
    double Expected(double from, double to, double t) const { return from + (to - from) * model(t); }
};

// One token supplies the enumerator, the text and both functions, so a name missing from any of
// them fails to compile.
#define EASE_CASE(NAME) EaseCase{Quenlar::EaseType::NAME, #NAME, &EaseCurve::NAME, &ease_model::NAME}

// Linear plus ten families of three make 31. Too many entries would not compile, but too few would
// leave trailing cases with null function pointers.
inline constexpr std::array<EaseCase, 31> kEaseCases{{
    EASE_CASE(Linear),
    EASE_CASE(InQuad),    EASE_CASE(OutQuad),    EASE_CASE(InOutQuad),
    EASE_CASE(InCubic),   EASE_CASE(OutCubic),   EASE_CASE(InOutCubic),
    EASE_CASE(InQuart),   EASE_CASE(OutQuart),   EASE_CASE(InOutQuart),
    EASE_CASE(InQuint),   EASE_CASE(OutQuint),   EASE_CASE(InOutQuint),
    EASE_CASE(InSine),    EASE_CASE(OutSine),    EASE_CASE(InOutSine),
    EASE_CASE(InExpo),    EASE_CASE(OutExpo),    EASE_CASE(InOutExpo),
    EASE_CASE(InCirc),    EASE_CASE(OutCirc),    EASE_CASE(InOutCirc),
    EASE_CASE(InBounce),  EASE_CASE(OutBounce),  EASE_CASE(InOutBounce),
    EASE_CASE(InElastic), EASE_CASE(OutElastic), EASE_CASE(InOutElastic),
    EASE_CASE(InBack),    EASE_CASE(OutBack),    EASE_CASE(InOutBack),
}};

#undef EASE_CASE
