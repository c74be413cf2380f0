/*
 * Fills the global type registry with what gaze scene data needs: first the platform and
 * user-interface types, then the ray's fields, the two enumerations and the components. Component
 * registrations name their base as the second template argument, and FocusPoint goes in ahead of
 * the three types derived from it. The strings are the names the types are registered under.
 */
#include "gaze/GazeTypes.h"

#include "gaze/CorrectionVRMode.h"
#include "gaze/EventFocusPoint.h"
#include "gaze/FocusEnum.h"
#include "gaze/FocusPoint.h"
#include "gaze/FocusPointData.h"
#include "gaze/FocusPoint_Manager.h"
#include "gaze/FocusPoint_ScaleEffect.h"
#include "gaze/FocusPoint_Trigger.h"
#include "gaze/FocusRay.h"
#include "gaze/InputTrigger.h"
#include "gaze/ProgressShow.h"
#include "gaze/TriggerEvent.h"
#include "gaze/VRPointerFocusRay.h"
#include "platform/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Ray.h"
#include "platform/ui/UiTypes.h"

namespace {
/// The math ray has no field list of its own; the ray's last cast is scene data.
void RegisterRay(TypeRegistry& registry) {
    TypeInfo& info = registry.Add<Ray>("Ray");
    // Fields are added to an empty record only, so a repeated call does not list origin and
    // direction twice.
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
    // Names and numbers are paired by hand, here and for FocusEnum, so a new or renumbered
    // enumerator needs its pair changed too.
    registry.AddEnum<FocusPoint::FocusType>("FocusPoint::FocusType", {{"HoverOnly", 0}, {"Triggerable", 1}});
    registry.AddEnum<FocusEnum>("FocusEnum", {{"NotDetecting", 0}, {"Close", 1}, {"Selecting", 2}});
    registry.Add<FocusPoint, Component>("FocusPoint");
    registry.Add<FocusRay, Component>("FocusRay");
    registry.Add<InputTrigger, FocusPoint>("InputTrigger");
    registry.Add<FocusPoint_Trigger, FocusPoint>("FocusPoint_Trigger");
    registry.Add<FocusPoint_ScaleEffect, FocusPoint>("FocusPoint_ScaleEffect");
    registry.Add<FocusPointData>("FocusPointData");
    registry.Add<FocusPoint_Manager, Component>("FocusPoint_Manager");
    registry.Add<CorrectionVRMode, Component>("CorrectionVRMode");
    registry.Add<EventFocusPoint, Component>("EventFocusPoint");
    registry.Add<ProgressShow, Component>("ProgressShow");
    registry.Add<VRPointerFocusRay, Component>("VRPointerFocusRay");
    registry.Add<TriggerEvent, Component>("TriggerEvent");
}
