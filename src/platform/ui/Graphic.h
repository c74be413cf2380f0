#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/tweening/Tween.h"

class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;

/// The base of every drawn user-interface element: a colour, and whether pointers can
/// hit it. A graphic belongs to the nearest enabled canvas above it (itself included).
class Graphic : public Component {
public:
    Color color = Color::white();
    /// While false, pointers pass through this graphic to what lies behind it.
    bool raycastTarget = true;

    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    /// The tint that selectable transitions and cross-fades lay over `color`. Setting it
    /// ends a cross-fade under way.
    const Color& rendererColor() const { return rendererColor_; }
    void SetRendererColor(const Color& tint);
    /// What is drawn: colour × renderer colour, the alpha also × the canvas groups' alpha.
    Color visibleColor() const;

    /// Fades the renderer colour's alpha to `alpha` over `duration` seconds.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// Fades the renderer colour to `target` (its alpha too with `useAlpha`).
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);

    static void Reflect(TypeBuilder<Graphic>& type);

private:
    Color rendererColor_ = Color::white();
    Tween rendererFade_;
};
