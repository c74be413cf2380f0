#include "camera/FitDistance.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

void FitDistance::Start() { SetSize(); }

void FitDistance::Update() {
    if (Target) nowDis = Vector3::Distance(transform().position(), Target->transform().position());
    if (reflash) {
        reflash = false;
        SetSize();
    }
}

void FitDistance::SetSize() {
    if (!Target) return;
    const Vector3 position = transform().position();
    const Vector3 target = Target->transform().position();
    dis = Vector3::Distance(position, target);
    if (!(dis > 0.0f)) {
        Log::Warning(Describe(this) + ": the object sits on its target '" + Target->name() +
                     "', so there is no direction to fit along; it stays where it is");
        return;
    }
    lerp = dis / Distance;
    // T + (P − T) / lerp, written as a scale of the offset so that Distance 0 needs no
    // division by infinity.
    transform().SetPosition(target + (position - target) * (Distance / dis));
}

void FitDistance::Reflect(TypeBuilder<FitDistance>& type) {
    type.field("Distance", &FitDistance::Distance)
        .field("Target", &FitDistance::Target)
        .field("dis", &FitDistance::dis)
        .field("lerp", &FitDistance::lerp)
        .field("nowDis", &FitDistance::nowDis)
        .field("reflash", &FitDistance::reflash)
        .method("SetSize", &FitDistance::SetSize);
}
