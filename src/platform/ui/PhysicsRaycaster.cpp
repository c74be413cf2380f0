/*
 * Finds the colliders under a pointer by casting a ray from the camera on the same object, and
 * appends one result per hit to the caller's list. Without an enabled camera, or with the pointer
 * outside its pixel area, the list is left as it was.
 */
#include "platform/ui/PhysicsRaycaster.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEventData.h"

Camera* PhysicsRaycaster::eventCamera() const { return GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = eventCamera();
    if (!camera || !camera->isActiveAndEnabled()) return;
    const Vector2 point = eventData.position;
    if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(camera->pixelWidth()) ||
        point.y > static_cast<float>(camera->pixelHeight()))
        return;
    const Ray ray = camera->ScreenPointToRay({point.x, point.y, 0.0f});
    // The ray starts at the near plane, so planes at 0.3 and 1000 give a reach of 999.7.
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    // A layer must be in both masks, so objects the camera does not draw are not hit.
    for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, eventMask.value & camera->cullingMask)) {
        RaycastResult result;
        result.gameObject = Ref<SceneObject>(hit.sceneObject());
        result.module = Ref<BaseRaycaster>(this);
        result.distance = hit.distance;
        result.sortingDistance = hit.distance;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.screenPosition = point;
        result.index = static_cast<int>(results.size());
        results.push_back(result);
    }
}

void PhysicsRaycaster::Reflect(TypeBuilder<PhysicsRaycaster>& type) {
    type.field("eventMask", &PhysicsRaycaster::eventMask);
}
