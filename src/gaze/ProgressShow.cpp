/*
 * Copies the neighbouring point's progress into the image each frame, after Start has emptied it
 * so that no saved fill shows first.
 */
#include "gaze/ProgressShow.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

void ProgressShow::Start() {
    focusPoint = GetComponent<EventFocusPoint>();
    if (progressImg) progressImg->SetFillAmount(0.0f);
}

void ProgressShow::Update() {
    if (progressImg && focusPoint) progressImg->SetFillAmount(focusPoint->progress);
}

void ProgressShow::Reflect(TypeBuilder<ProgressShow>& type) { type.field("progressImg", &ProgressShow::progressImg); }
