#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// Scales its object in proportion to its distance from `TargetObj`, so that it keeps
/// its apparent size seen from there: scale 1 at `BaseDistance`. Fits before the first
/// frame and again in the frame after `refleshSize` is set; measures the distance every
/// frame for display.
///
/// A fit with `BaseDistance` ≤ 0 (no size to scale from), or with the object on its
/// target (a zero scale would collapse the object and everything under it), leaves the
/// scale and `Size` as they are and logs a warning. Without `TargetObj` nothing is
/// fitted or measured.
class FitSizeByDistance : public Component {
public:
    Ref<SceneObject> TargetObj;
    float BaseDistance = 1.0f;
    /// The uniform scale set at the last fit.
    float Size = 0.0f;
    /// Distance measured in the current frame.
    float nowDis = 0.0f;
    /// Refit request: the next frame fits again and clears it.
    bool refleshSize = false;

    static void Reflect(TypeBuilder<FitSizeByDistance>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void setSize();
};
