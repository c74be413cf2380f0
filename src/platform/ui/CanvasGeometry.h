#pragma once
#include "platform/core/RectTransform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Camera;
class Canvas;

/// Where user-interface rectangles are on the screen or in the world.
///
/// An element's own space has its origin at its pivot, x to the right and y up; its
/// rectangle there is LocalRect(). Inside a canvas an element sits where its rect (anchors,
/// anchored position and size in the parent's rect) puts its pivot, turned and scaled by
/// its transform's local rotation and scale; its transform's local position counts only for
/// depth (z). The root canvas maps its own space to the target: screen pixels (z = 0 the
/// screen) for a screen-space canvas, the world through its transform for a world-space one.
class CanvasGeometry {
public:
    struct Hit {
        /// Along the ray (world units for a world-space canvas).
        float distance = 0.0f;
        Vector3 point{};
        /// The hit point in the element's own space.
        Vector2 local{};
    };

    /// The element's rectangle in its own space: its size around the pivot.
    static RectTransform::Rect LocalRect(const RectTransform& element);
    /// The matrix from the element's own space to the target space of `rootCanvas`.
    static Matrix4x4 ElementToTarget(const RectTransform& element, const Canvas& rootCanvas);
    /// The ray of a screen point in the target space of `rootCanvas`: straight into the
    /// screen for a screen-space canvas, `camera`'s ray for a world-space one. False when a
    /// world-space canvas has no camera.
    static bool PointerRay(const Canvas& rootCanvas, const Vector2& screenPoint, Camera* camera, Ray& ray);
    /// Where `ray` (in target space) meets the plane of the element, in front of its
    /// origin. With `insideRectOnly` only points within the element's rectangle count.
    static bool RaycastElement(const RectTransform& element, const Matrix4x4& elementToTarget, const Ray& ray,
                               bool insideRectOnly, Hit& hit);
    /// The point of the element's plane under a screen point, in the element's own space
    /// (outside its rectangle too). `camera` is used for world-space canvases.
    static bool ScreenPointToLocalPoint(const RectTransform& element, const Vector2& screenPoint, Camera* camera,
                                        Vector2& local);

private:
    static Matrix4x4 PlaceInParent(const RectTransform& element, const RectTransform& parent);
    static Matrix4x4 RootToTarget(const RectTransform& root, const Canvas& canvas);
};
