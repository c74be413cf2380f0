/*
 * The event methods only store a number, and Update turns the latest one into a scale, so a change
 * shows once Update next runs.
 */
#include "gaze/CorrectionVRMode.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector3.h"

namespace {
constexpr float kIdleScale = 5.0f;
constexpr float kFillScaleRange = 10.0f;
}  // namespace

void CorrectionVRMode::Start() { fp = GetComponent<FocusPoint>(); }

// Written every frame, so a scale set elsewhere does not last.
void CorrectionVRMode::Update() { transform().SetLocalScale(Vector3::one() * (progress * kFillScaleRange + kIdleScale)); }

void CorrectionVRMode::SetProgress() {
    if (fp) progress = fp->GetFillAmount();
}

// The point empties its fill before it runs OnFinished, so reading the fill here would give 0.
void CorrectionVRMode::ProgressFinished() { progress = 1.0f; }

void CorrectionVRMode::ProgressLeave() { progress = 0.0f; }

void CorrectionVRMode::Reflect(TypeBuilder<CorrectionVRMode>& type) {
    type.field("progress", &CorrectionVRMode::progress)
        .method("SetProgress", &CorrectionVRMode::SetProgress)
        .method("ProgressFinished", &CorrectionVRMode::ProgressFinished)
        .method("ProgressLeave", &CorrectionVRMode::ProgressLeave);
}
