/*
 * Stateless scalar maths in layers: the clamped blends rest on Clamp01, and the angle functions on
 * DeltaAngle, which rests on Repeat. A change to Repeat therefore also reaches LerpAngle,
 * MoveTowardsAngle and PingPong.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

float Mathf::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and comes back unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// The result is not wrapped: halfway from 350 to 10 is 350 + 20 × 0.5 = 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A reversed range needs no special case: 2 between 10 and 0 gives −8
    // / −10 = 0.8.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

bool Mathf::Approximately(float a, float b) {
    // For two zeros the relative part is 0, and the strict comparison below would fail without the
    // floor.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself makes the last step land on it exactly, without rounding.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given, which can differ from current by a full turn:
    // from 350 to 10, a step of 30 returns 10, while a step of 5 returns 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Above half a turn the other way is shorter: from 10 to 350 the 340 becomes −20. Exactly 180
    // stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Rounding down makes negative values wrap upward: −30 with length 360 gives −30 + 360 = 330.
float Mathf::Repeat(float t, float length) {
    // The clamp guards against t − floor(t / length) × length rounding to length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One cycle is twice the length, and the distance from its middle is flipped: for t = 4 and
    // length 3 this is 3 − |4 − 3| = 2.
    return length - std::fabs(Repeat(t, length * 2.0f) - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Flattens the curve at both ends: 0.25 becomes 0.0625 × 2.5 = 0.15625.
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float Mathf::Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
float Mathf::Abs(float f) { return std::fabs(f); }
int Mathf::Abs(int value) { return value < 0 ? -value : value; }
float Mathf::Min(float a, float b) { return a < b ? a : b; }
int Mathf::Min(int a, int b) { return a < b ? a : b; }
float Mathf::Max(float a, float b) { return a > b ? a : b; }
int Mathf::Max(int a, int b) { return a > b ? a : b; }

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }
// nearbyint follows the default rounding mode: to nearest, ties to even.
float Mathf::Round(float f) { return std::nearbyint(f); }
// The floor comes before the cast, which alone would cut toward zero: −1.5 gives −2, not −1.
int Mathf::FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
int Mathf::CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
int Mathf::RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
