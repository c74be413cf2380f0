/*
 * Builds each tween from a getter and a setter on the target plus an end value and a duration. The
 * lambdas capture the target by reference and do not keep it alive.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tweening/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

Tween UiTweens::Color(Graphic& target, const ::Color& end, float duration) {
    return Tweens::ColorValue(
        target, "color", [&target] { return target.color; }, [&target](::Color color) { target.color = color; }, end,
        duration);
}

// Touches the alpha channel alone: fading (1, 0.5, 0, 1) to 0 ends at (1, 0.5, 0, 0).
Tween UiTweens::Fade(Graphic& target, float endAlpha, float duration) {
    return Tweens::Float(
        target, "color", [&target] { return target.color.a; }, [&target](float alpha) { target.color.a = alpha; },
        endAlpha, duration);
}

Tween UiTweens::Fade(CanvasGroup& target, float endAlpha, float duration) {
    return Tweens::Float(
        target, "alpha", [&target] { return target.alpha; }, [&target](float alpha) { target.alpha = alpha; },
        endAlpha, duration);
}
