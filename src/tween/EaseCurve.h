#pragma once
#include <string_view>

/// The easing functions: each maps the progress `t` (0 at the start, 1 at the end, not
/// clamped) to a value between `from` and `to`. All arithmetic is single precision.
///
/// At t = 0 every function gives `from` and at t = 1 it gives `to`, up to rounding, except
/// the exponential ones, which have no special case for the ends: InExpo gives
/// from + (to - from) / 1024 at 0, OutExpo gives to - (to - from) / 1024 at 1, and InOutExpo
/// is off by (to - from) / 2048 at both ends. The circular functions give NaN where the
/// progress is so far outside [0, 1] that their square root has a negative argument.
class EaseCurve {
public:
    static float Linear(float from, float to, float t);

    static float InQuad(float from, float to, float t);
    static float OutQuad(float from, float to, float t);
    static float InOutQuad(float from, float to, float t);

    static float InCubic(float from, float to, float t);
    static float OutCubic(float from, float to, float t);
    static float InOutCubic(float from, float to, float t);

    static float InQuart(float from, float to, float t);
    static float OutQuart(float from, float to, float t);
    static float InOutQuart(float from, float to, float t);

    static float InQuint(float from, float to, float t);
    static float OutQuint(float from, float to, float t);
    static float InOutQuint(float from, float to, float t);

    static float InSine(float from, float to, float t);
    static float OutSine(float from, float to, float t);
    static float InOutSine(float from, float to, float t);

    static float InExpo(float from, float to, float t);
    static float OutExpo(float from, float to, float t);
    static float InOutExpo(float from, float to, float t);

    static float InCirc(float from, float to, float t);
    static float OutCirc(float from, float to, float t);
    static float InOutCirc(float from, float to, float t);

    static float InBounce(float from, float to, float t);
    static float OutBounce(float from, float to, float t);
    static float InOutBounce(float from, float to, float t);

    static float InElastic(float from, float to, float t);
    static float OutElastic(float from, float to, float t);
    static float InOutElastic(float from, float to, float t);

    static float InBack(float from, float to, float t);
    static float OutBack(float from, float to, float t);
    static float InOutBack(float from, float to, float t);

    /// Calls the easing function whose name is exactly `easetype` (case-sensitive, one of
    /// the 31 above) and returns its result. The name is resolved on every call.
    /// @throws EaseNotFound (see EaseNotFound.h) when no easing function has that name,
    ///         including a different case, an empty string or the name of Send itself.
    static float Send(float from, float to, float t, std::string_view easetype);
};
