#include "camera/FitSizeByDistance.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

void FitSizeByDistance::Start() { setSize(); }

void FitSizeByDistance::Update() {
    if (TargetObj) nowDis = Vector3::Distance(transform().position(), TargetObj->transform().position());
    if (refleshSize) {
        refleshSize = false;
        setSize();
    }
}

void FitSizeByDistance::setSize() {
    if (!TargetObj) return;
    if (!(BaseDistance > 0.0f)) {
        Log::Warning(Describe(this) + ": BaseDistance must be above 0 to scale by distance; the scale stays");
        return;
    }
    const float distance = Vector3::Distance(transform().position(), TargetObj->transform().position());
    if (!(distance > 0.0f)) {
        Log::Warning(Describe(this) + ": the object sits on its target '" + TargetObj->name() +
                     "', which would scale it to nothing; the scale stays");
        return;
    }
    Size = distance / BaseDistance;
    transform().SetLocalScale(Vector3{Size, Size, Size});
}

void FitSizeByDistance::Reflect(TypeBuilder<FitSizeByDistance>& type) {
    type.field("TargetObj", &FitSizeByDistance::TargetObj)
        .field("BaseDistance", &FitSizeByDistance::BaseDistance)
        .field("Size", &FitSizeByDistance::Size)
        .field("nowDis", &FitSizeByDistance::nowDis)
        .field("refleshSize", &FitSizeByDistance::refleshSize);
}
