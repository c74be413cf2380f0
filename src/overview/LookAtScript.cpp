/*
 * Turns an object so that a chosen side points away from another object. Each step reads the
 * current local angles, builds a look rotation, shifts it for the side, puts locked axes back and
 * writes the result. The side used is then remembered, so the next step can tell whether it
 * changed.
 */
#include "overview/LookAtScript.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

void LookAtScript::LockAxisEnum::Reflect(TypeBuilder<LockAxisEnum>& type) {
    type.field("X", &LockAxisEnum::X).field("Y", &LockAxisEnum::Y).field("Z", &LockAxisEnum::Z);
}

void LookAtScript::Start() {
    if (LookAtObject) return;
    // Looked up once, so a later change of main camera is not followed.
    if (Camera* camera = Camera::main()) LookAtObject = &camera->sceneObject();
}

void LookAtScript::LookAt() {
    if (old_look_direction != Look_Direction) LockAxis = LockAxisEnum{};
    // Must be read before the rotation is written, because locked axes take their values from it.
    old_object_rotation = transform().localEulerAngles();
    if (!LookAtObject) {
        faults_.Report(*this, "no LookAtObject and no main camera; the object does not turn");
        // Recorded on this path too; otherwise the locks would be cleared again in every step
        // without an object.
        old_look_direction = Look_Direction;
        return;
    }
    const Vector3 away = transform().position() - LookAtObject->transform().position();
    const Vector3 look = Quaternion::LookRotation(away, Vector3::up()).eulerAngles();
    // The trip through a quaternion replaces raw sums such as 10 - 180 = -170 with the angles
    // Quaternion reports.
    const Vector3 normalized = Quaternion::Euler(SideAngles(look)).eulerAngles();
    transform().SetLocalRotation(Quaternion::Euler(ApplyLocks(normalized)));
    old_look_direction = Look_Direction;
}

Vector3 LookAtScript::SideAngles(const Vector3& e) const {
    switch (Look_Direction) {
        case LookDirection::Forward: return {e.x, e.y, e.z};
        case LookDirection::Back: return {-e.x, e.y - 180.0f, e.z};
        case LookDirection::Left: return {e.z, e.y + 90.0f, e.x};
        case LookDirection::Right: return {e.z, e.y - 90.0f, -e.x};
        case LookDirection::Top: return {e.x - 90.0f, e.y, e.z};
        case LookDirection::Down: return {e.x + 90.0f, e.y, e.z};
    }
    // Reached for a value outside the six sides; the current angles keep the object as it is.
    return old_object_rotation;
}

Vector3 LookAtScript::ApplyLocks(const Vector3& angles) const {
    return {LockAxis.X ? old_object_rotation.x : angles.x, LockAxis.Y ? old_object_rotation.y : angles.y,
            LockAxis.Z ? old_object_rotation.z : angles.z};
}

void LookAtScript::Reflect(TypeBuilder<LookAtScript>& type) {
    type.field("LookAtObject", &LookAtScript::LookAtObject)
        .field("Look_Direction", &LookAtScript::Look_Direction)
        .field("LockAxis", &LookAtScript::LockAxis)
        .privateField("old_object_rotation", &LookAtScript::old_object_rotation)
        .privateField("old_look_direction", &LookAtScript::old_look_direction)
        .method("LookAt", &LookAtScript::LookAt);
}
