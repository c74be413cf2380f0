/*
 * Derives this object's yaw from its first child's: a child at local yaw 30 turns this object to
 * −30, and without pitch or roll the two add up to 0.
 */
#include "camera/resetRotation.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void resetRotation::OffsetHeadRotation() {
    const Vector3 own = transform().localEulerAngles();
    const float childYaw = transform().GetChild(0)->localEulerAngles().y;
    transform().SetLocalEulerAngles(Vector3{own.x, -childYaw, own.z});
}

void resetRotation::Reflect(TypeBuilder<resetRotation>& type) {
    type.method("OffsetHeadRotation", &resetRotation::OffsetHeadRotation);
}
