/*
 * Evaluates a curve by turning its enumerator into a name first.
 */
#include "tween/ValueTo.h"

#include "tween/EaseCurve.h"

namespace Quenlar {

float ValueTo::to(float start, float end, float time, EaseType type) {
    return EaseCurve::Send(start, end, time, EaseTypeName(type));
}

}  // namespace Quenlar
