/*
 * Places a map point over its target by projecting the target's position and scaling it to the
 * canvas. Update reads the canvas size first and calls Follow when that succeeds, so a resized
 * canvas takes effect in the same frame.
 */
#include "overview/PointFallow.h"

#include "platform/core/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

void PointFallow::Start() { ReadCanvasSize(); }

void PointFallow::Update() {
    if (ReadCanvasSize()) Follow();
}

bool PointFallow::ReadCanvasSize() {
    RectTransform* area = canvas ? canvas->rectTransform() : nullptr;
    if (!area) {
        faults_.Report(*this, "no canvas with a rect transform; the point does not follow its target");
        return false;
    }
    canvasSize = area->sizeDelta;
    return true;
}

void PointFallow::Follow() {
    if (!Target) return faults_.Report(*this, "no Target; the point does not follow");
    Camera* camera = Camera::main();
    if (!camera) return faults_.Report(*this, "no main camera; the point does not follow its target");
    // The pointer cast gives null for a plain transform instead of throwing, which lets the fault
    // be reported.
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return faults_.Report(*this, "the point has no rect transform; it does not follow its target");
    const Vector3 viewport = camera->WorldToViewportPoint(Target->transform().position());
    // A viewport point of (0.5, 0.25) on an 800 by 600 canvas gives (400, 150).
    rect->anchoredPosition = {viewport.x * canvasSize.x, viewport.y * canvasSize.y};
}

void PointFallow::Reflect(TypeBuilder<PointFallow>& type) {
    type.privateField("canvasSize", &PointFallow::canvasSize)
        .field("canvas", &PointFallow::canvas)
        .field("Target", &PointFallow::Target);
}
