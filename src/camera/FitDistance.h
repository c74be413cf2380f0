#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// Moves its object along the line through `Target` so that it ends exactly `Distance`
/// from it, keeping its direction from the target. Fits before the first frame and again
/// in the frame after `reflash` is set; measures the distance every frame for display.
///
/// An object that sits on its target has no direction to keep: that fit leaves the object
/// where it is (and `lerp` as it was), records `dis` = 0 and logs a warning. A `Distance`
/// of 0 puts the object on the target; a negative one puts it on the far side.
/// Without `Target` nothing is fitted or measured.
class FitDistance : public Component {
public:
    float Distance = 6.0f;
    Ref<SceneObject> Target;
    /// Distance measured at the last fit, before moving.
    float dis = 0.0f;
    /// dis / Distance at the last fit.
    float lerp = 0.0f;
    /// Distance measured in the current frame.
    float nowDis = 0.0f;
    /// Refit request: the next frame fits again and clears it.
    bool reflash = false;

    void SetSize();

    static void Reflect(TypeBuilder<FitDistance>& type);

protected:
    void Start() override;
    void Update() override;
};
