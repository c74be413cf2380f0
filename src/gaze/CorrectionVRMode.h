#pragma once
#include "gaze/FocusPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

/// Scales its scene object with the fill of the focus point beside it: uniformly
/// `progress` × 10 + 5, so 5 when idle and 15 when full. Scene data binds SetProgress,
/// ProgressFinished and ProgressLeave into the point's selecting, finished and leave
/// lists.
class CorrectionVRMode : public Component {
private:
    /// The focus point on the same scene object, taken before the first frame.
    Ref<FocusPoint> fp;

public:
    /// The fill shown, 0 … 1; overwritten at run time.
    float progress = 0.0f;

    /// Takes the point's fill; without a point, progress stays as it is.
    void SetProgress();
    void ProgressFinished();
    void ProgressLeave();

    static void Reflect(TypeBuilder<CorrectionVRMode>& type);

protected:
    void Start() override;
    void Update() override;
};
