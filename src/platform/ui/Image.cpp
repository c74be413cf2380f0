/*
 * Decides which sprite an image shows, how much of it, and how large its rect is at native size.
 * The fill amount is clamped both when set and when read.
 */
#include "platform/ui/Image.h"

#include "platform/core/RectTransform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"

// Scene data may hold any number; what is shown is clamped either way.
float Image::fillAmount() const { return Mathf::Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

Sprite* Image::activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

void Image::SetNativeSize() {
    Sprite* shown = activeSprite();
    RectTransform* rect = rectTransform();
    if (!shown || !rect) return;
    // With both anchors at one point, sizeDelta is the rect's whole size rather than an offset
    // from a stretched size: a 64 by 32 sprite gives exactly {64, 32}.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {shown->rect().width, shown->rect().height};
}

void Image::Reflect(TypeBuilder<Image>& type) {
    type.field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillCenter", &Image::fillCenter)
        .field("fillMethod", &Image::fillMethod)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillOrigin", &Image::fillOrigin)
        .privateField("fillAmount", &Image::fillAmount_)
        .property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .method("SetFillAmount", &Image::SetFillAmount)
        .method("SetNativeSize", &Image::SetNativeSize);
}
