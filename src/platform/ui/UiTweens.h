#pragma once
#include "platform/math/Color.h"
#include "platform/tweening/Tween.h"

class CanvasGroup;
class Graphic;

/// Tweens of user-interface values, on top of the generic starters. The colour and alpha
/// tweens of a graphic (image, text, raw image) share the property "color", so a newer one
/// takes over from an older one; an alpha tween keeps the other channels as they are then.
/// A canvas group's alpha is the property "alpha".
class UiTweens {
public:
    static Tween Color(Graphic& target, const ::Color& end, float duration);
    static Tween Fade(Graphic& target, float endAlpha, float duration);
    static Tween Fade(CanvasGroup& target, float endAlpha, float duration);
};
