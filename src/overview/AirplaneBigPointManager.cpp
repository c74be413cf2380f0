/*
 * Every frame the component reads the alpha of `gradient` at the model's heading phase and starts
 * fading the panels and their lines when that alpha reaches either end. `isHide` is the latch that
 * lets each change fire once: FollowHeading and HideSequence write it, while Show and Hide leave
 * it alone. Show and Hide both pass through Restart, so at most one panel fade is held in `coro`,
 * and a new one carries on from the alphas the old one left. The lines run separately, through the
 * ClassLineDraw on each panel.
 */
#include "overview/AirplaneBigPointManager.h"

#include <string>

#include "overview/AirplaneRotation.h"
#include "overview/ClassLineDraw.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {
/// A panel fade lasts this many seconds of fixed time steps.
constexpr float kFadeTime = 0.5f;

// `Both` matches either panel, so a fade can ask about each panel on its own.
bool Fades(AirplaneBigPointManager::HideItem item, AirplaneBigPointManager::HideItem panel) {
    return item == panel || item == AirplaneBigPointManager::HideItem::Both;
}
}  // namespace

const char* AirplaneBigPointManager::NameOf(HideItem item) {
    switch (item) {
        case HideItem::Business: return "Business";
        case HideItem::Economy: return "Economy";
        case HideItem::Both: return "Both";
    }
    // Reached only by a value cast from outside the three enumerators.
    return "";
}

void AirplaneBigPointManager::Update() {
    if (Active_AirplaneBig) FollowHeading();
    // With the default field values this already fires in the first frame. Afterwards `isHide`
    // stays set until FollowHeading meets alpha 1, so switching the panels on again at another
    // heading does not bring them back yet.
    if (!Active_AirplaneBig && !isHide) HideSequence();
}

void AirplaneBigPointManager::FollowHeading() {
    if (!airplane) return faults_.Report(*this, "no airplane; the panels do not follow the heading");
    const float alpha = gradient.Evaluate(airplane->t).a;
    // The exact comparisons leave a dead band: an alpha going 1, 0.6, 1 starts nothing, while 1,
    // 0.6, 0 hides the panels once, and they then wait for a full 1.
    if (alpha == 0.0f && !isHide) {
        HideSequence();
    } else if (alpha == 1.0f && isHide) {
        isHide = false;
        Show();
        ShowLines();
    }
}

void AirplaneBigPointManager::HideSequence() {
    // Without the latch, Update would stop the fade and start it afresh every frame, so it could
    // not finish.
    isHide = true;
    Hide(false, false);
    HideLines();
}

void AirplaneBigPointManager::ShowLines() {
    if (ClassLineDraw* line = LineOf(Business, "Business")) line->ShowLine();
    if (ClassLineDraw* line = LineOf(Economy, "Economy")) line->ShowLine();
}

void AirplaneBigPointManager::HideLines() {
    if (ClassLineDraw* line = LineOf(Business, "Business")) line->HideLine();
    if (ClassLineDraw* line = LineOf(Economy, "Economy")) line->HideLine();
}

void AirplaneBigPointManager::Show() {
    Restart(showLineAction());
    SetClickable(Economy, "Economy", true);
    SetClickable(Business, "Business", true);
}

void AirplaneBigPointManager::Hide(bool isBusinessHide, bool isEconomyHide) {
    if (isBusinessHide && isEconomyHide) return;
    // A true flag means "leave this panel out of the fade". Both being true was ruled out above,
    // so the last case can only be the economy panel.
    const HideItem item = !isBusinessHide && !isEconomyHide ? HideItem::Both
                          : !isBusinessHide                 ? HideItem::Business
                                                            : HideItem::Economy;
    Log::Info(NameOf(item));
    Restart(hideLineAction(item));
    SetClickable(Economy, "Economy", false);
    SetClickable(Business, "Business", false);
}

// The old fade has to stop first, or two routines would write different alphas to the same panels
// in each frame.
void AirplaneBigPointManager::Restart(Routine routine) {
    if (coro) StopRoutine(coro);
    coro = StartRoutine(std::move(routine));
}

Routine AirplaneBigPointManager::showLineAction() {
    // The starting alphas are taken once, before the loop. Reading them again in each pass would
    // bend the straight fade into a curve.
    const float economyStart = Economy ? Economy->alpha : 0.0f;
    const float businessStart = Business ? Business->alpha : 0.0f;
    // Time advances by one fixed step per frame, so doubling the frame rate halves the real
    // duration. The factor 2 is 1 / kFadeTime and must change with it. With a step of 0.125 s the
    // passes have factors 0, 0.25, 0.5 and 0.75.
    for (float t = 0.0f; t < kFadeTime; t += Time::fixedDeltaTime()) {
        if (Economy) Economy->alpha = Mathf::Lerp(economyStart, 1.0f, 2.0f * t);
        if (Business) Business->alpha = Mathf::Lerp(businessStart, 1.0f, 2.0f * t);
        co_await NextFrame{};
    }
    // The loop ends before the factor reaches 1, so the final alpha has to be set here.
    if (Economy) Economy->alpha = 1.0f;
    if (Business) Business->alpha = 1.0f;
}

Routine AirplaneBigPointManager::hideLineAction(HideItem item) {
    // Settled once for the whole fade; a panel outside `item` keeps its alpha untouched.
    const bool economy = Fades(item, HideItem::Economy);
    const bool business = Fades(item, HideItem::Business);
    const float economyStart = Economy ? Economy->alpha : 0.0f;
    const float businessStart = Business ? Business->alpha : 0.0f;
    for (float t = 0.0f; t < kFadeTime; t += Time::fixedDeltaTime()) {
        if (economy && Economy) Economy->alpha = Mathf::Lerp(economyStart, 0.0f, 2.0f * t);
        if (business && Business) Business->alpha = Mathf::Lerp(businessStart, 0.0f, 2.0f * t);
        co_await NextFrame{};
    }
    if (economy && Economy) Economy->alpha = 0.0f;
    if (business && Business) Business->alpha = 0.0f;
}

// Looks the line up on every call and returns null after reporting, so callers need only one test
// to skip a panel without a line.
ClassLineDraw* AirplaneBigPointManager::LineOf(const Ref<CanvasGroup>& panel, const char* which) {
    if (!panel) {
        faults_.Report(*this, std::string("no ") + which + " panel");
        return nullptr;
    }
    ClassLineDraw* line = panel->GetComponent<ClassLineDraw>();
    if (!line)
        faults_.Report(*this, std::string("no ClassLineDraw on the ") + which + " panel; its line does not fade");
    return line;
}

void AirplaneBigPointManager::SetClickable(const Ref<CanvasGroup>& panel, const char* which, bool clickable) {
    if (!panel) return faults_.Report(*this, std::string("no ") + which + " panel");
    SceneObject& object = panel->sceneObject();
    // The count is tested before child 0 is fetched, so a panel without children ends in the fault
    // below. Images on later children are not considered.
    Image* image = object.ChildCount() > 0 ? object.Child(0)->GetComponent<Image>() : nullptr;
    if (!image)
        return faults_.Report(
            *this, std::string("no Image on the first child of the ") + which + " panel; its clicks are not switched");
    image->raycastTarget = clickable;
}

void AirplaneBigPointManager::Reflect(TypeBuilder<AirplaneBigPointManager>& type) {
    type.field("gradient", &AirplaneBigPointManager::gradient)
        .field("Business", &AirplaneBigPointManager::Business)
        .field("Economy", &AirplaneBigPointManager::Economy)
        .field("airplane", &AirplaneBigPointManager::airplane)
        .field("isHide", &AirplaneBigPointManager::isHide)
        .field("Active_AirplaneBig", &AirplaneBigPointManager::Active_AirplaneBig)
        .privateField("coro", &AirplaneBigPointManager::coro)
        .method("Show", &AirplaneBigPointManager::Show);
}
