#pragma once
#include <limits>

/// Scalar helpers used across the engine and the components. Angles are in degrees
/// unless a name says otherwise.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a denormal), not a comparison tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    /// a + (b − a) × t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    /// Like Lerp, but interpolates along the shorter way around the circle.
    static float LerpAngle(float a, float b, float t);
    /// Where `value` lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    /// Equal up to a relative tolerance of about 1e-6 (with a tiny absolute floor near zero).
    static bool Approximately(float a, float b);

    /// Moves `current` toward `target` by at most `maxDelta`, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// The shortest signed difference target − current, in (−180, 180].
    static float DeltaAngle(float current, float target);
    /// Wraps t into [0, length).
    static float Repeat(float t, float length);
    /// Runs t back and forth between 0 and length.
    static float PingPong(float t, float length);
    /// Hermite interpolation between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);

    /// 1 for zero and positive values, −1 for negative ones.
    static float Sign(float f);
    static float Abs(float f);
    static int Abs(int value);
    static float Min(float a, float b);
    static int Min(int a, int b);
    static float Max(float a, float b);
    static int Max(int a, int b);

    static float Floor(float f);
    static float Ceil(float f);
    /// Rounds to the nearest integer; halves go to the even neighbour (2.5 → 2, 3.5 → 4).
    static float Round(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    /// Rounds like Round.
    static int RoundToInt(float f);
};
