/*
 * Maps canvas elements to the space their root canvas is hit in, and casts pointer rays against
 * them. That target space is screen pixels for screen-space roots and world space for world-space
 * ones, and PointerRay and ElementToTarget must be given the same root so that ray and matrix
 * agree. RaycastElement brings the ray into the element's own space, where the element lies in the
 * plane z = 0 with its pivot at the origin. ScreenPointToLocalPoint chains all of these for one
 * element.
 */
#include "platform/ui/CanvasGeometry.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr float kParallel = 1e-8f;

Vector2 PivotPoint(const RectTransform::Rect& rect, const Vector2& pivot) {
    return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
}
}  // namespace

// The element's rect as seen from its own pivot: 100 x 40 with a centred pivot gives x -50, y -20
// and the same size.
RectTransform::Rect CanvasGeometry::LocalRect(const RectTransform& element) {
    const RectTransform::Rect rect = element.rect();
    return {-rect.width * element.pivot.x, -rect.height * element.pivot.y, rect.width, rect.height};
}

Matrix4x4 CanvasGeometry::PlaceInParent(const RectTransform& element, const RectTransform& parent) {
    // rect() measures from the parent's lower-left corner; the parent's own space starts
    // at its pivot.
    const RectTransform::Rect parentRect = parent.rect();
    const Vector2 parentPivot{parentRect.width * parent.pivot.x, parentRect.height * parent.pivot.y};
    // For a 200 x 100 parent with a centred pivot, an element of 50 x 20 in its lower-left corner,
    // also centred, has its pivot at (25, 10), so the offset is (25, 10) - (100, 50) = (-75, -40).
    const Vector2 offset = PivotPoint(element.rect(), element.pivot) - parentPivot;
    return Matrix4x4::TRS({offset.x, offset.y, element.localPosition().z}, element.localRotation(),
                          element.localScale());
}

Matrix4x4 CanvasGeometry::RootToTarget(const RectTransform& root, const Canvas& canvas) {
    if (canvas.effectiveRenderMode() == RenderMode::WorldSpace) return root.localToWorldMatrix();
    // A screen-space root has its lower-left corner at canvas point (0, 0): its pivot is
    // at the anchored position, in canvas units.
    const float scale = canvas.scaleFactor > 0.0f ? canvas.scaleFactor : 1.0f;
    // The translation applies first, in canvas units, then the scale turns the sum into pixels: an
    // anchored position of (480, 270) at scale 2 lands on pixel (960, 540).
    return Matrix4x4::Scale({scale, scale, 1.0f}) *
           Matrix4x4::Translate({root.anchoredPosition.x, root.anchoredPosition.y, 0.0f});
}

// Climbs to the root canvas's object and multiplies each parent's matrix on the left, so a point
// passes through the innermost placement first.
Matrix4x4 CanvasGeometry::ElementToTarget(const RectTransform& element, const Canvas& rootCanvas) {
    if (&element.sceneObject() == &rootCanvas.sceneObject()) return RootToTarget(element, rootCanvas);
    if (const auto* parent = dynamic_cast<const RectTransform*>(element.parent()))
        return ElementToTarget(*parent, rootCanvas) * PlaceInParent(element, *parent);
    // Not inside the canvas's rect layout: the transform places the element.
    return element.localToWorldMatrix();
}

bool CanvasGeometry::PointerRay(const Canvas& rootCanvas, const Vector2& screenPoint, Camera* camera, Ray& ray) {
    if (rootCanvas.effectiveRenderMode() != RenderMode::WorldSpace) {
        // In pixel space the ray runs straight along z through the pointer, so no camera is
        // needed. It starts at z -1 and meets an unrotated element at z 0 at distance 1.
        ray = Ray({screenPoint.x, screenPoint.y, -1.0f}, {0.0f, 0.0f, 1.0f});
        return true;
    }
    if (!camera) return false;
    ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    return true;
}

bool CanvasGeometry::RaycastElement(const RectTransform& element, const Matrix4x4& elementToTarget, const Ray& ray,
                                    bool insideRectOnly, Hit& hit) {
    if (std::fabs(elementToTarget.determinant()) < kParallel) return false;  // scaled to nothing
    const Matrix4x4 targetToElement = elementToTarget.inverse();
    const Vector3 origin = targetToElement.MultiplyPoint3x4(ray.origin);
    const Vector3 direction = targetToElement.MultiplyVector(ray.direction);
    // A ray running along the element's plane has no single crossing point, and the division below
    // would blow up.
    if (std::fabs(direction.z) < kParallel) return false;
    // An affine map keeps the ray's parameter, so t is also the distance along `ray`.
    const float t = -origin.z / direction.z;
    // The plane lies behind the ray's start.
    if (t < 0.0f) return false;
    const Vector3 local = origin + direction * t;
    if (insideRectOnly) {
        const RectTransform::Rect rect = LocalRect(element);
        // Points exactly on an edge count as inside.
        if (local.x < rect.x || local.x > rect.x + rect.width || local.y < rect.y || local.y > rect.y + rect.height)
            return false;
    }
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.local = {local.x, local.y};
    return true;
}

// A null `camera` falls back to the root's event camera. The point may lie outside the element's
// rect, since only its plane is tested. On failure `local` is left unchanged.
bool CanvasGeometry::ScreenPointToLocalPoint(const RectTransform& element, const Vector2& screenPoint, Camera* camera,
                                             Vector2& local) {
    const Canvas* canvas = Canvas::Of(element.sceneObject());
    if (!canvas) return false;
    const Canvas& root = canvas->rootCanvas();
    Ray ray;
    if (!PointerRay(root, screenPoint, camera ? camera : root.eventCamera(), ray)) return false;
    Hit hit;
    if (!RaycastElement(element, ElementToTarget(element, root), ray, false, hit)) return false;
    local = hit.local;
    return true;
}
