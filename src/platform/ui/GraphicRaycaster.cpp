/*
 * Turns a pointer position into hits on the graphics of one canvas. Raycast builds a single ray
 * from the position, tests it against each graphic that passes Accepts, and appends one result per
 * hit to the caller's list without clearing it. The canvas's render mode decides which distances
 * and world fields a result carries. Nothing is sorted here: depth records the drawing order for
 * whoever orders the list.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/RectTransform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGeometry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace {
// The borders count as inside: with a pixel width of 1920, both x = 0 and x = 1920 pass.
bool InsideView(const Camera& camera, const Vector2& point) {
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(camera.pixelWidth()) &&
           point.y <= static_cast<float>(camera.pixelHeight());
}

/// Where the ray meets the root canvas's plane; -1 when it does not.
float CanvasPlaneDistance(const Canvas& root, const Ray& ray) {
    const RectTransform* rect = root.rectTransform();
    CanvasGeometry::Hit hit;
    if (!rect || !CanvasGeometry::RaycastElement(*rect, CanvasGeometry::ElementToTarget(*rect, root), ray, false, hit))
        return -1.0f;
    return hit.distance;
}
}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* own = canvas();
    return own ? own->eventCamera() : nullptr;
}

// Raycast gathers graphics from the whole subtree, so the canvas comparison is what drops those of
// nested canvases. The rectTransform check must stay, since Raycast dereferences it without
// testing again.
bool GraphicRaycaster::Accepts(const Graphic& graphic, const Canvas& canvas) const {
    return graphic.isActiveAndEnabled() && graphic.raycastTarget && graphic.rectTransform() &&
           graphic.canvas() == &canvas && CanvasGroup::AllowsRaycasts(graphic.sceneObject());
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    const Canvas& root = own->rootCanvas();
    const bool worldSpace = own->effectiveRenderMode() == RenderMode::WorldSpace;
    Camera* camera = eventCamera();
    // Only world-space canvases need a camera; for the other modes it may be null and is passed on
    // as it is.
    if (worldSpace && (!camera || !InsideView(*camera, eventData.position))) return;
    Ray ray;
    if (!CanvasGeometry::PointerRay(root, eventData.position, camera, ray)) return;

    // Worked out once, because all graphics of a world-space canvas share it as their sorting
    // distance.
    const float planeDistance = worldSpace ? CanvasPlaneDistance(root, ray) : 0.0f;
    const std::vector<Graphic*> graphics = own->sceneObject().GetComponentsInChildren<Graphic>();
    for (size_t depth = 0; depth < graphics.size(); ++depth) {
        const Graphic& graphic = *graphics[depth];
        if (!Accepts(graphic, *own)) continue;
        const Matrix4x4 toTarget = CanvasGeometry::ElementToTarget(*graphic.rectTransform(), root);
        CanvasGeometry::Hit hit;
        if (!CanvasGeometry::RaycastElement(*graphic.rectTransform(), toTarget, ray, true, hit)) continue;
        const Vector3 facing = toTarget.MultiplyVector(Vector3::forward());
        // A graphic whose forward axis points along the ray is seen from the front; a dot product
        // of zero (edge-on) or less is skipped.
        if (worldSpace && ignoreReversedGraphics && Vector3::Dot(facing, ray.direction) <= 0.0f) continue;

        RaycastResult result;
        result.gameObject = Ref<SceneObject>(graphic.sceneObject());
        result.module = Ref<BaseRaycaster>(this);
        result.screenPosition = eventData.position;
        // The position in the full list, counting skipped graphics: if the second of three is
        // rejected, the hits get depths 0 and 2.
        result.depth = static_cast<int>(depth);
        result.sortingOrder = root.sortingOrder;
        // Continues after results already in the list: with three present, the first hit here gets
        // index 3.
        result.index = static_cast<int>(results.size());
        switch (own->effectiveRenderMode()) {
            case RenderMode::ScreenSpaceOverlay: result.onOverlay = true; break;
            case RenderMode::ScreenSpaceCamera:
                result.distance = root.planeDistance;
                result.sortingDistance = root.planeDistance;
                break;
            case RenderMode::WorldSpace:
                result.distance = hit.distance;
                // A negative plane distance means the ray missed the canvas plane, so the
                // graphic's own distance is used.
                result.sortingDistance = planeDistance < 0.0f ? hit.distance : planeDistance;
                result.worldPosition = hit.point;
                // Negated so that the normal of a graphic seen from the front points back towards
                // the viewer.
                result.worldNormal = -facing.normalized();
                break;
        }
        results.push_back(result);
    }
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& type) {
    type.field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}
