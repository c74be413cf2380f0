/*
 * Each overridden focus operation runs the base behaviour first, event lists included, and then
 * starts a tween. The base class calls On_FocusEnd virtually, so a finished dwell and a
 * TriggerActivate switch-off both shrink the object.
 */
#include "gaze/FocusPoint_ScaleEffect.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tweening/Tweens.h"

void FocusPoint_ScaleEffect::Start() { origin_scale = transform().localScale(); }

void FocusPoint_ScaleEffect::On_FocusStart(SceneObject* input_rayobj) {
    FocusPoint::On_FocusStart(input_rayobj);
    // The target comes from the stored scale, not the current one, so repeated looks do not add
    // up: 2 with a factor of 1.5 gives 3 each time.
    ScaleTo(origin_scale * scalefactor);
}

void FocusPoint_ScaleEffect::On_FocusLeave() {
    FocusPoint::On_FocusLeave();
    ScaleTo(origin_scale);
}

void FocusPoint_ScaleEffect::On_FocusEnd() {
    FocusPoint::On_FocusEnd();
    ScaleTo(origin_scale);
}

void FocusPoint_ScaleEffect::ScaleTo(const Vector3& scale) {
    Tweens::LocalScale(transform(), scale, duration).SetEase(TweenType);
}

void FocusPoint_ScaleEffect::Reflect(TypeBuilder<FocusPoint_ScaleEffect>& type) {
    type.field("TweenType", &FocusPoint_ScaleEffect::TweenType)
        .field("scalefactor", &FocusPoint_ScaleEffect::scalefactor)
        .field("duration", &FocusPoint_ScaleEffect::duration);
}
