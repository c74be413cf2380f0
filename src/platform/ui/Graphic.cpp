/*
 * Keeps a graphic's own colour apart from a second tint laid over it and multiplies them when the
 * visible colour is asked for. Both cross-fades animate only that second tint, through a tween
 * held in rendererFade_, so the colour field stays untouched.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/RectTransform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

Canvas* Graphic::canvas() const { return Canvas::Of(sceneObject()); }

// Null when the object's transform is not a RectTransform.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Color Graphic::visibleColor() const {
    Color visible = color * rendererColor_;
    visible.a *= CanvasGroup::EffectiveAlpha(sceneObject());
    return visible;
}

void Graphic::SetRendererColor(const Color& tint) {
    // Ended first, since a running fade would write over the new tint.
    rendererFade_.Kill();
    rendererColor_ = tint;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    rendererFade_ = Tweens::Float(
        *this, "rendererColor", [this] { return rendererColor_.a; }, [this](float a) { rendererColor_.a = a; }, alpha,
        duration)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color end = target;
    // The end alpha becomes the present one, so an alpha of 0.4 stays 0.4 while red, green and
    // blue fade.
    if (!useAlpha) end.a = rendererColor_.a;
    rendererFade_ = Tweens::ColorValue(
        *this, "rendererColor", [this] { return rendererColor_; }, [this](Color tint) { rendererColor_ = tint; }, end,
        duration)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale);
}

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}
