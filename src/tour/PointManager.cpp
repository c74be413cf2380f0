/*
 * Runs a group of hot spots together: visibility, the replay of their seen state and their fill
 * mode. Each operation walks PointList, skips empty references and tolerates hot spots that lack
 * the component concerned. The seen sets are filled by PointObj and swapped by PlayerReadPoint, so
 * this code reads them afresh on each use and keeps no copy.
 */
#include "tour/PointManager.h"

#include <algorithm>

#include "gaze/InputTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/ui/CanvasGroup.h"
#include "tour/PointObj.h"

namespace {
void SetActiveIfSet(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Accepts null so that callers can pass a GetComponent() result straight in.
void SetIgnoreAmount(InputTrigger* trigger, bool ignore) {
    if (trigger) trigger->ignoreAmount = ignore;
}
}  // namespace

void PointManager::SetAllActive(bool active) {
    for (const Ref<PointObj>& point : PointList)
        if (point) ShowPoint(point->sceneObject(), active);
    SetActiveIfSet(WalkPoint, active);
    // The circles take the opposite state: SetAllActive(false) hides the hot spots and shows the
    // circles.
    SetActiveIfSet(LoadingCircle, !active);
    SetActiveIfSet(LoadingCircleVR, !active);
}

// Changes alpha, raycast blocking and the collider rather than deactivating the object. Both input
// paths need switching: blocksRaycasts covers the canvas, the collider covers physics.
void PointManager::ShowPoint(SceneObject& point, bool active) {
    if (auto* group = point.GetComponent<CanvasGroup>()) {
        group->alpha = active ? 1.0f : 0.0f;
        group->blocksRaycasts = active;
    }
    if (auto* collider = point.GetComponent<Collider>()) collider->SetEnabled(active);
}

void PointManager::CheckSaw() {
    for (const Ref<PointObj>& point : PointList) {
        if (!point) continue;
        auto* animator = point->GetComponent<Animator>();
        if (!animator) continue;
        // PointObj files a key in one set or the other depending on BothKey, so both have to be
        // checked. Either pointer may be null.
        if (SawPoints && SawPoints->ContainsKey(point->Key)) animator->SetTrigger("Saw");
        if (BothSawPoints && BothSawPoints->ContainsKey(point->Key)) animator->SetTrigger("Saw");
    }
}

void PointManager::InputMode(VRModeSwitcher::CameraMode mode) {
    // Written as "not VR" so that a mode added later gets the click behaviour unless it is handled
    // here.
    const bool ignore = mode != VRModeSwitcher::CameraMode::VR;
    for (const Ref<PointObj>& point : PointList)
        if (point) SetIgnoreAmount(point->GetComponent<InputTrigger>(), ignore);
    if (WalkPoint) SetIgnoreAmount(WalkPoint->GetComponent<InputTrigger>(), ignore);
    for (const Ref<InputTrigger>& trigger : extraPoint) SetIgnoreAmount(trigger.get(), ignore);
}

bool PointManager::IsSharedKey(const std::string& key) {
    // An exact match: "Light" is shared, "light" is not.
    return std::find(BothKey.begin(), BothKey.end(), key) != BothKey.end();
}

void PointManager::Start() { allPoint = static_cast<int>(PointList.size()); }

void PointManager::Update() { CountEntries(); }

void PointManager::CountEntries() {
    // Recounted here because PointList is public and may change after Start().
    allPoint = static_cast<int>(PointList.size());
    // KeyCount() gives 0 for a null SawPoints.
    TriggerPoints = KeyCount(SawPoints);
}

void PointManager::Reflect(TypeBuilder<PointManager>& type) {
    type.field("PointList", &PointManager::PointList)
        .field("WalkPoint", &PointManager::WalkPoint)
        .field("extraPoint", &PointManager::extraPoint)
        .field("allPoint", &PointManager::allPoint)
        .field("TriggerPoints", &PointManager::TriggerPoints)
        .field("SawPoints", &PointManager::SawPoints)
        .staticField("BothSawPoints", &PointManager::BothSawPoints)
        .staticField("BothKey", &PointManager::BothKey)
        .field("LoadingCircle", &PointManager::LoadingCircle)
        .field("LoadingCircleVR", &PointManager::LoadingCircleVR)
        .method("SetAllActive", &PointManager::SetAllActive)
        .method("CheckSaw", &PointManager::CheckSaw)
        .method("InputMode", &PointManager::InputMode);
}
