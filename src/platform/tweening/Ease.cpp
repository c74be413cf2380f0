/*
 * Turns a share of time into a share of the way, without keeping any state between calls.
 * EaseEvaluate settles the ends itself and passes only shares strictly between 0 and 1 to
 * Evaluate, whose switch picks a formula or a helper. The in-out kinds of elastic, back and bounce
 * join two curves: the in curve at double speed and half height, then the out curve likewise,
 * raised by a half.
 */
#include "platform/tweening/Ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
// Each half is drawn at half height, which would halve the overshoot too; the larger factor brings
// it back to about 0.1 past either end.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = kElasticPeriod * 1.5f;

// The in-out form of a power curve: the in curve over the first half, its mirror over
// the second.
float InOutPower(float t, float power) {
    // The leading factor makes the halves meet at 0.5. With power 2, t = 0.25 gives 2 × 0.0625 =
    // 0.125 and t = 0.75 gives 1 − 0.25 / 2 = 0.875.
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Four parabolas that meet at height 1. This works because n is d squared: the first arc reaches 1
// at t = 1 / d, and the later ones dip to 0.75, 0.9375 and 0.984375 between their bounds.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Amplitude 1: the wave starts at its zero crossing a quarter period before the end.
float InElastic(float t, float period) {
    const float shift = period / 4.0f;
    // At t = 1 the sine is −1, so the negated product ends on 1.
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * 2.0f * kPi / period);
}

float OutElastic(float t, float period) {
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

// Negative while t is below s / (s + 1), about 0.63 for the plain overshoot.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

// InBack mirrored in time and value, so it passes 1 on the way and comes back.
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
}

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return InOutPower(t, 2.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return InOutPower(t, 3.0f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return InOutPower(t, 4.0f);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return InOutPower(t, 5.0f);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // The root needs t within 0 … 1; a larger share would give NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: return InElastic(t, kElasticPeriod);
        case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(2.0f * t, kInOutElasticPeriod) / 2.0f
                            : (OutElastic(2.0f * t - 1.0f, kInOutElasticPeriod) + 1.0f) / 2.0f;
        case Ease::InBack: return InBack(t, kBackOvershoot);
        case Ease::OutBack: return OutBack(t, kBackOvershoot);
        case Ease::InOutBack:
            return t < 0.5f ? InBack(2.0f * t, kInOutBackOvershoot) / 2.0f
                            : (OutBack(2.0f * t - 1.0f, kInOutBackOvershoot) + 1.0f) / 2.0f;
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? InBounce(2.0f * t) / 2.0f : (OutBounce(2.0f * t - 1.0f) + 1.0f) / 2.0f;
        // Numbers outside the enumeration land here too; t = 0.5 gives 0.75.
        case Ease::Unset:
        case Ease::OutQuad:
        default: return t * (2.0f - t);
    }
}
}  // namespace

// NaN fails the first comparison and gives 0, so it does not reach the formulas.
float EaseEvaluate(Ease ease, float t) {
    // The ends are exact for every curve (the exponential and elastic forms only come
    // close to them), so a tween's first and last written values are its own.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Evaluate(ease, t);
}
