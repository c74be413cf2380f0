#pragma once
#include "tween/EaseType.h"

namespace Quenlar {

/// Evaluates an easing curve chosen by its kind.
class ValueTo {
public:
    /// The curve named after `type` from `start` to `end` at progress `time` (0 to 1, not a
    /// duration).
    /// @throws EaseNotFound when `type` is outside the enumerators; its message carries
    ///         the value.
    static float to(float start, float end, float time, EaseType type);
};

}  // namespace Quenlar
