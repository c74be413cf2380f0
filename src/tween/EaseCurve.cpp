/*
 * Computes thirty-one easing curves and picks one of them by name. A curve takes the span c = to -
 * from, bends the progress t with its own formula, scales the result by c and adds from. The InOut
 * curves, apart from InOutSine, split the progress in half and run an In shape, then an Out shape,
 * over half of c each. The bounce curves all rest on OutBounce, and Send finds a function in a
 * constant table. Nothing here keeps state.
 */
#include "tween/EaseCurve.h"

#include <array>
#include <cmath>
#include <utility>

#include "tween/EaseNotFound.h"

// Each formula keeps its own order of operations: in single precision a regrouped product
// or sum rounds differently.

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// Overshoot of the back curves, and the same scaled by 1.525 for the in-out variant.
constexpr float kBack = 1.70158f;
// One more than kBack, so the cubic in InBack reaches 2.70158 - 1.70158 = 1 at t = 1.
constexpr float kBackPlusOne = 2.70158f;
constexpr float kInOutBack = 2.5949094f;
constexpr float kInOutBackPlusOne = 3.5949094f;

// Period and phase shift of the elastic curves; the in-out variant stretches the period by 1.5.
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period, 0.3 / 4, so the sine is -1 when the progress fed to it is 0: InElastic
// then gives from + c at its end, and OutElastic gives from at its start.
constexpr float kElasticShift = 0.075f;
constexpr float kInOutElasticPeriod = 0.45000002f;
constexpr float kInOutElasticShift = 0.112500004f;

float Exp2(float exponent) { return std::pow(2.0f, exponent); }

}  // namespace

float EaseCurve::Linear(float from, float to, float t) {
    const float c = to - from;
    return c * t + from;
}

float EaseCurve::InQuad(float from, float to, float t) {
    const float c = to - from;
    return c * t * t + from;
}

float EaseCurve::OutQuad(float from, float to, float t) {
    const float c = to - from;
    return from - c * t * (t - 2.0f);
}

float EaseCurve::InOutQuad(float from, float to, float t) {
    const float c = to - from;
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * u * u + from;
    const float v = u - 1.0f;
    // With v from 0 to 1 the bracket runs from -1 to -2, which continues from c / 2 up to c. For t
    // = 0.75, v = 0.5 and the bracket is -1.75, giving 0.875 of c.
    return -c / 2.0f * (v * (v - 2.0f) - 1.0f) + from;
}

float EaseCurve::InCubic(float from, float to, float t) {
    const float c = to - from;
    return c * t * t * t + from;
}

float EaseCurve::OutCubic(float from, float to, float t) {
    const float c = to - from;
    const float v = t - 1.0f;
    return c * (v * v * v + 1.0f) + from;
}

float EaseCurve::InOutCubic(float from, float to, float t) {
    const float c = to - from;
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * u * u * u + from;
    // v runs from -1 to 0, so the cube plus 2 goes from 1 to 2 and joins the first half at c / 2.
    const float v = u - 2.0f;
    return c / 2.0f * (v * v * v + 2.0f) + from;
}

float EaseCurve::InQuart(float from, float to, float t) {
    const float c = to - from;
    return c * t * t * t * t + from;
}

float EaseCurve::OutQuart(float from, float to, float t) {
    const float c = to - from;
    const float v = t - 1.0f;
    // An even power loses the sign of v, so the bracket runs from 0 to -1 and is subtracted, where
    // OutCubic and OutQuint add theirs.
    return from - c * (v * v * v * v - 1.0f);
}

float EaseCurve::InOutQuart(float from, float to, float t) {
    const float c = to - from;
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * u * u * u * u + from;
    const float v = u - 2.0f;
    return -c / 2.0f * (v * v * v * v - 2.0f) + from;
}

float EaseCurve::InQuint(float from, float to, float t) {
    const float c = to - from;
    return c * t * t * t * t * t + from;
}

float EaseCurve::OutQuint(float from, float to, float t) {
    const float c = to - from;
    const float v = t - 1.0f;
    return c * (v * v * v * v * v + 1.0f) + from;
}

float EaseCurve::InOutQuint(float from, float to, float t) {
    const float c = to - from;
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * u * u * u * u * u + from;
    const float v = u - 2.0f;
    return c / 2.0f * (v * v * v * v * v + 2.0f) + from;
}

float EaseCurve::InSine(float from, float to, float t) {
    const float c = to - from;
    return c - c * std::cos(t * kHalfPi) + from;
}

float EaseCurve::OutSine(float from, float to, float t) {
    const float c = to - from;
    return c * std::sin(t * kHalfPi) + from;
}

float EaseCurve::InOutSine(float from, float to, float t) {
    const float c = to - from;
    return -c / 2.0f * (std::cos(kPi * t) - 1.0f) + from;
}

float EaseCurve::InExpo(float from, float to, float t) {
    const float c = to - from;
    // Each tenth of progress doubles the distance from the start: 2^-1 at t = 0.9 is half of c.
    return c * Exp2(10.0f * (t - 1.0f)) + from;
}

float EaseCurve::OutExpo(float from, float to, float t) {
    const float c = to - from;
    return c * (1.0f - Exp2(-10.0f * t)) + from;
}

float EaseCurve::InOutExpo(float from, float to, float t) {
    const float c = to - from;
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * Exp2(10.0f * (u - 1.0f)) + from;
    return c / 2.0f * (2.0f - Exp2(-10.0f * (u - 1.0f))) + from;
}

float EaseCurve::InCirc(float from, float to, float t) {
    const float c = to - from;
    return from - c * (std::sqrt(1.0f - t * t) - 1.0f);
}

float EaseCurve::OutCirc(float from, float to, float t) {
    const float c = to - from;
    const float v = t - 1.0f;
    return c * std::sqrt(1.0f - v * v) + from;
}

float EaseCurve::InOutCirc(float from, float to, float t) {
    const float c = to - from;
    const float u = 2.0f * t;
    // The first root is real down to u = -1 and the second up to v = 1, so progress from -0.5 to
    // 1.5 still gives a number.
    if (u < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + from;
    const float v = u - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - v * v) + 1.0f) + from;
}

float EaseCurve::InBounce(float from, float to, float t) {
    const float c = to - from;
    // OutBounce mirrored in both time and value. It is called with 0 and c rather than from and
    // to, so that from is added once, here.
    return c - OutBounce(0.0f, c, 1.0f - t) + from;
}

// Four parabolic arcs on a time axis of 2.75 units, split at 1, 2 and 2.5 units; each arc
// touches the end value at its edges and dips less deep than the one before.
float EaseCurve::OutBounce(float from, float to, float t) {
    const float c = to - from;
    if (t < 0.36363637f) return c * (7.5625f * t * t) + from;
    if (t < 0.72727275f) {
        // The arc is centred at 1.5 / 2.75, halfway between its edges. Its lowest point is 0.75;
        // the next two bottom out at 0.9375 and 0.984375, each dip a quarter of the previous one.
        const float v = t - 0.54545456f;
        return c * (7.5625f * v * v + 0.75f) + from;
    }
    // This one edge is tested in double precision; for float progress it splits exactly
    // where a single-precision test against 2.5f / 2.75f would.
    if (static_cast<double>(t) < 0.9090909090909091) {
        const float v = t - 0.8181818f;
        return c * (7.5625f * v * v + 0.9375f) + from;
    }
    const float v = t - 0.95454544f;
    return c * (7.5625f * v * v + 0.984375f) + from;
}

float EaseCurve::InOutBounce(float from, float to, float t) {
    const float c = to - from;
    // 1 - 2t runs from 1 to 0 here, which plays InBounce at double speed and half height. For t =
    // 0.25, OutBounce(0, c, 0.5) is 0.765625 of c, so the result is 0.1171875 of c above from.
    if (t < 0.5f) return (c - OutBounce(0.0f, c, 1.0f - 2.0f * t)) * 0.5f + from;
    return OutBounce(0.0f, c, 2.0f * t - 1.0f) * 0.5f + c * 0.5f + from;
}

float EaseCurve::InElastic(float from, float to, float t) {
    const float c = to - from;
    // These exact tests pin the ends. Without them t = 0 would miss from by c / 2048, because
    // 2^-10 is not 0 and the sine there is 0.5.
    if (t == 0.0f) return from;
    if (t == 1.0f) return c + from;
    const float v = t - 1.0f;
    return from - c * Exp2(10.0f * v) * std::sin((v - kElasticShift) * kTwoPi / kElasticPeriod);
}

float EaseCurve::OutElastic(float from, float to, float t) {
    const float c = to - from;
    if (t == 0.0f) return from;
    if (t == 1.0f) return c + from;
    return c + c * Exp2(-10.0f * t) * std::sin((t - kElasticShift) * kTwoPi / kElasticPeriod) + from;
}

float EaseCurve::InOutElastic(float from, float to, float t) {
    const float c = to - from;
    if (t == 0.0f) return from;
    const float twice = 2.0f * t;
    if (twice == 2.0f) return c + from;
    const float u = twice - 1.0f;
    const float wave = std::sin((u - kInOutElasticShift) * kTwoPi / kInOutElasticPeriod);
    // At u = 0 the wave is -1 and both branches give c / 2 + from, so they meet in the middle.
    if (twice < 1.0f) return from - 0.5f * c * Exp2(10.0f * u) * wave;
    return c + 0.5f * c * Exp2(-10.0f * u) * wave + from;
}

float EaseCurve::InBack(float from, float to, float t) {
    const float c = to - from;
    // The bracket is negative until t is about 0.63, which pulls the value behind from by up to a
    // tenth of c before it moves towards to.
    return c * t * t * (kBackPlusOne * t - kBack) + from;
}

float EaseCurve::OutBack(float from, float to, float t) {
    const float c = to - from;
    const float v = t - 1.0f;
    return c * (v * v * (kBackPlusOne * v + kBack) + 1.0f) + from;
}

float EaseCurve::InOutBack(float from, float to, float t) {
    const float c = to - from;
    const float u = 2.0f * t;
    if (u < 1.0f) return c / 2.0f * u * u * (kInOutBackPlusOne * u - kInOutBack) + from;
    const float v = u - 2.0f;
    return c / 2.0f * (v * v * (kInOutBackPlusOne * v + kInOutBack) + 2.0f) + from;
}

namespace {

using Ease = float (*)(float, float, float);

// Send compares names, so the order is free, but each name must match its EaseType enumerator,
// because ValueTo::to looks curves up by it. A size larger than the number of entries would leave
// trailing pairs with a null function.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kEasesByName{{
    {"Linear", &EaseCurve::Linear},
    {"InQuad", &EaseCurve::InQuad},
    {"OutQuad", &EaseCurve::OutQuad},
    {"InOutQuad", &EaseCurve::InOutQuad},
    {"InCubic", &EaseCurve::InCubic},
    {"OutCubic", &EaseCurve::OutCubic},
    {"InOutCubic", &EaseCurve::InOutCubic},
    {"InQuart", &EaseCurve::InQuart},
    {"OutQuart", &EaseCurve::OutQuart},
    {"InOutQuart", &EaseCurve::InOutQuart},
    {"InQuint", &EaseCurve::InQuint},
    {"OutQuint", &EaseCurve::OutQuint},
    {"InOutQuint", &EaseCurve::InOutQuint},
    {"InSine", &EaseCurve::InSine},
    {"OutSine", &EaseCurve::OutSine},
    {"InOutSine", &EaseCurve::InOutSine},
    {"InExpo", &EaseCurve::InExpo},
    {"OutExpo", &EaseCurve::OutExpo},
    {"InOutExpo", &EaseCurve::InOutExpo},
    {"InCirc", &EaseCurve::InCirc},
    {"OutCirc", &EaseCurve::OutCirc},
    {"InOutCirc", &EaseCurve::InOutCirc},
    {"InBounce", &EaseCurve::InBounce},
    {"OutBounce", &EaseCurve::OutBounce},
    {"InOutBounce", &EaseCurve::InOutBounce},
    {"InElastic", &EaseCurve::InElastic},
    {"OutElastic", &EaseCurve::OutElastic},
    {"InOutElastic", &EaseCurve::InOutElastic},
    {"InBack", &EaseCurve::InBack},
    {"OutBack", &EaseCurve::OutBack},
    {"InOutBack", &EaseCurve::InOutBack},
}};

}  // namespace

// Scans the table from the front, up to 31 comparisons. The exception keeps its own copy of the
// name, so the view need not outlive the call.
float EaseCurve::Send(float from, float to, float t, std::string_view easetype) {
    for (const auto& [name, ease] : kEasesByName) {
        if (name == easetype) return ease(from, to, t);
    }
    throw EaseNotFound(easetype);
}
