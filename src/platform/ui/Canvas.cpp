/*
 * Finds the canvas that governs an object and fits screen-space roots to the screen. A nested
 * canvas takes its render mode and event camera from the topmost enabled canvas above it, so those
 * queries go through rootCanvas first. Enabling registers the canvas with the UiService and fits
 * it at once, so its rect is usable before the next events step.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiService.h"

// Null when the object has a plain transform; FitToScreen then does nothing.
RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* level = &object; level; level = level->ParentObject())
        for (Canvas* canvas : level->GetComponents<Canvas>())
            if (canvas->isActiveAndEnabled()) return canvas;
    return nullptr;
}

// The search starts at the parent, so the canvas's own enabled state doesn't matter.
bool Canvas::isRootCanvas() const {
    const SceneObject* parent = sceneObject().ParentObject();
    return !parent || !Of(*parent);
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Doesn't stop at the first match: each enabled canvas further up replaces the last, which
    // leaves the topmost.
    for (const SceneObject* parent = sceneObject().ParentObject(); parent; parent = parent->ParentObject())
        for (Canvas* canvas : parent->GetComponents<Canvas>())
            if (canvas->isActiveAndEnabled()) root = canvas;
    return *root;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera) return RenderMode::ScreenSpaceOverlay;
    return root.renderMode;
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    switch (effectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root.worldCamera.get();
        case RenderMode::WorldSpace: return root.worldCamera ? root.worldCamera.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::FitToScreen() {
    RectTransform* rect = rectTransform();
    if (!rect || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    // The scaler has to run first, because the size below is divided by the factor it sets.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaleFactor = scaler->ScaleFactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A zero or negative factor counts as 1, which keeps the division valid.
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    rect->sizeDelta = {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    // On a 1920 x 1080 screen with scale 2 the size is 960 x 540; with a centred pivot the
    // position becomes (480, 270), which puts the lower-left corner at (0, 0).
    rect->anchoredPosition = {rect->sizeDelta.x * rect->pivot.x, rect->sizeDelta.y * rect->pivot.y};
}

void Canvas::OnEnable() {
    if (UiService* service = UiService::Current()) service->Add(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (UiService* service = UiService::Existing()) service->Remove(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleFactor", &Canvas::scaleFactor);
}
