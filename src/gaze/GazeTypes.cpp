#include "gaze/GazeTypes.h"

#include "gaze/FocusEnum.h"
#include "gaze/FocusPoint.h"
#include "gaze/FocusRay.h"
#include "gaze/InputTrigger.h"
#include "platform/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Ray.h"
#include "platform/ui/UiTypes.h"

namespace {
/// The math ray has no field list of its own; the ray's last cast is scene data.
void RegisterRay(TypeRegistry& registry) {
    TypeInfo& info = registry.Add<Ray>("Ray");
    if (!info.OwnFields().empty()) return;
    TypeBuilder<Ray> builder(info);
    builder.field("origin", &Ray::origin).field("direction", &Ray::direction);
}
}  // namespace

void RegisterGazeTypes() {
    RegisterPlatformTypes();
    RegisterUiTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterRay(registry);
    registry.AddEnum<FocusPoint::FocusType>("FocusPoint::FocusType", {{"HoverOnly", 0}, {"Triggerable", 1}});
    registry.AddEnum<FocusEnum>("FocusEnum", {{"NotDetecting", 0}, {"Close", 1}, {"Selecting", 2}});
    registry.Add<FocusPoint, Component>("FocusPoint");
    registry.Add<FocusRay, Component>("FocusRay");
    registry.Add<InputTrigger, FocusPoint>("InputTrigger");
}
