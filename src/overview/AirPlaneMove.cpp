/*
 * Switches between two arrangements: Call tweens Target to CallingPos and hides the points, while
 * Out tweens it to UncallPos, shows the points and brings back the panels of both managers. The
 * parts do not depend on each other, so a missing reference is reported through faults_ and the
 * rest still happens.
 */
#include "overview/AirPlaneMove.h"

#include <string>

#include "overview/AirplaneBigPointManager.h"
#include "overview/ClassLineDraw.h"
#include "overview/PointActive.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void AirPlaneMove::Call() {
    Move(CallingPos, CallEase);
    ShowPoints(false);
}

void AirPlaneMove::Out() {
    Move(UncallPos, OutEase);
    ShowPoints(true);
    BringBack(airplaneBig, "airplaneBig");
    BringBack(airplaneBig2, "airplaneBig2");
}

void AirPlaneMove::Move(const Vector3& to, Ease ease) {
    // Only this method returns early; Call and Out go on to the points.
    if (!Target) return faults_.Report(*this, "no Target; nothing moves");
    Tweens::LocalPosition(*Target, to, TweenTime).SetEase(ease);
}

void AirPlaneMove::ShowPoints(bool show) {
    for (size_t i = 0; i < PointList.size(); ++i) {
        const Ref<Image>& image = PointList[i];
        if (!image) {
            faults_.Report(*this, "PointList[" + std::to_string(i) + "] is empty");
            continue;
        }
        // Points whose object is switched off are passed over before the PointActive lookup, so a
        // missing PointActive there is not reported.
        if (!image->sceneObject().activeSelf()) continue;
        PointActive* point = image->GetComponent<PointActive>();
        if (!point) {
            faults_.Report(*this, "no PointActive on '" + image->sceneObject().name() + "'");
            continue;
        }
        if (show)
            point->Show();
        else
            point->Hide();
    }
}

void AirPlaneMove::BringBack(const Ref<AirplaneBigPointManager>& manager, const char* which) {
    if (!manager) return faults_.Report(*this, std::string("no ") + which + "; its panels do not come back");
    // With isHide set nothing happens here, neither Show nor the lines; otherwise the manager is
    // shown first and its two lines after.
    if (manager->isHide) return;
    manager->Show();
    for (const Ref<CanvasGroup>& panel : {manager->Business, manager->Economy}) {
        // A missing panel and a panel without ClassLineDraw both end as null and give the same
        // report; the other panel is still handled.
        ClassLineDraw* line = panel ? panel->GetComponent<ClassLineDraw>() : nullptr;
        if (line)
            line->ShowLine();
        else
            faults_.Report(*this,
                           std::string("a panel of ") + which + " has no ClassLineDraw; its line does not come back");
    }
}

void AirPlaneMove::Reflect(TypeBuilder<AirPlaneMove>& type) {
    type.field("Target", &AirPlaneMove::Target)
        .field("CallingPos", &AirPlaneMove::CallingPos)
        .field("UncallPos", &AirPlaneMove::UncallPos)
        .field("CallEase", &AirPlaneMove::CallEase)
        .field("OutEase", &AirPlaneMove::OutEase)
        .field("TweenTime", &AirPlaneMove::TweenTime)
        .field("PointList", &AirPlaneMove::PointList)
        .field("airplaneBig", &AirPlaneMove::airplaneBig)
        .field("airplaneBig2", &AirPlaneMove::airplaneBig2)
        .method("Call", &AirPlaneMove::Call)
        .method("Out", &AirPlaneMove::Out);
}
