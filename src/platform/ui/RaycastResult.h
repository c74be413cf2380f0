#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class BaseRaycaster;

/// One thing a raycaster found under a pointer. The references turn empty when the object
/// or the raycaster is destroyed, so a result kept across frames stays safe to read.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<BaseRaycaster> module;
    /// From the event camera's near plane along the pointer's ray (0 on overlay canvases).
    float distance = 0.0f;
    /// The distance the event system orders by: for the graphics of a world-space canvas
    /// the distance of the canvas's plane (so that drawing order decides among them), else
    /// `distance`.
    float sortingDistance = 0.0f;
    Vector3 worldPosition{};
    Vector3 worldNormal{};
    Vector2 screenPosition{};
    /// Position in the list of results of the frame, nearest first.
    int index = 0;
    /// Drawing order inside a canvas: a later (higher) graphic covers an earlier one.
    int depth = 0;
    /// The sorting order of the hit graphic's canvas.
    int sortingOrder = 0;
    /// Hit on a screen-overlay canvas: in front of everything in the world.
    bool onOverlay = false;

    bool isValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult{}; }
};
