#pragma once
#include "gaze/FocusPoint.h"
#include "platform/math/Vector3.h"
#include "platform/tweening/Ease.h"

class SceneObject;
template <class T>
class TypeBuilder;

/// A focus point that grows to `scalefactor` times its own scale while looked at and
/// shrinks back when the look ends or finishes. Each change is a local-scale tween of
/// `duration` seconds (scaled game time) eased by `TweenType`; a newer one takes over from
/// one still running, from wherever that one left the scale. The grow tween starts even
/// when the point is switched off (Activate false) and the look itself is ignored.
///
/// Its own scale (origin_scale) is taken before the first frame.
///
/// Virtual operations: those of FocusPoint, with Start, On_FocusStart, On_FocusLeave and
/// On_FocusEnd overridden; none added.
class FocusPoint_ScaleEffect : public FocusPoint {
public:
    // Scene data.
    Ease TweenType = Ease::OutBounce;
    float scalefactor = 1.5f;
    float duration = 0.5f;

    void On_FocusStart(SceneObject* input_rayobj) override;
    void On_FocusLeave() override;
    void On_FocusEnd() override;

    static void Reflect(TypeBuilder<FocusPoint_ScaleEffect>& type);

protected:
    void Start() override;

private:
    void ScaleTo(const Vector3& scale);
};
