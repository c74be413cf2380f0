/*
 * Looks the renderer up once per enabling and then copies the target's position into its shared
 * material at each Update.
 */
#include "camera/WorldPointSetting.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void WorldPointSetting::OnEnable() { ren = GetComponent<Renderer>(); }

void WorldPointSetting::Update() {
    // Both references are tested every time, since either object can be destroyed after OnEnable.
    if (!target || !ren) return;
    Material* material = ren->sharedMaterial();
    if (!material) return;
    const Vector3 point = target->localPosition();
    material->SetVector(kWorldPoint, Vector4{point.x, point.y, point.z, 0.0f});
}

void WorldPointSetting::Reflect(TypeBuilder<WorldPointSetting>& type) {
    type.field("target", &WorldPointSetting::target).privateField("ren", &WorldPointSetting::ren);
}
