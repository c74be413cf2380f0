/*
 * Shows or hides a map point when the model's spin or the manager's switch changes. Start finds
 * both sources and stores their present values, and Update compares against those stored values,
 * so it acts on changes and not on states. Show hands its fade to the tweening library, while Hide
 * runs a routine of its own.
 */
#include "overview/PointActive.h"

#include "overview/AirPlaneMove.h"
#include "overview/AirplanePointManager.h"
#include "overview/AirplaneRotation.h"
#include "overview/PointFallow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace {
constexpr float kFadeTime = 0.2f;
}

void PointActive::Start() { FindNeighbours(); }

void PointActive::FindNeighbours() {
    fallow = GetComponent<PointFallow>();
    if (!fallow) {
        faults_.Report(*this, "no PointFallow on the point; it does not hide while the model spins");
    } else if (!fallow->Target) {
        faults_.Report(*this, "the PointFallow has no Target; the point does not hide while the model spins");
    } else {
        // The rotation component is looked for on the parent of the target, not on the target
        // itself.
        SceneObject* model = fallow->Target->ParentObject();
        airplaneRotation = model ? model->GetComponent<AirplaneRotation>() : nullptr;
        if (!airplaneRotation)
            faults_.Report(
                *this,
                "no AirplaneRotation on the parent of the target; the point does not hide while the model spins");
    }
    // Taken as the baseline: a model already spinning at Start does not hide the point until
    // Rolling changes.
    if (airplaneRotation) rolling = airplaneRotation->Rolling;

    SceneObject* parent = sceneObject().ParentObject();
    pointManager = parent ? parent->GetComponent<AirplanePointManager>() : nullptr;
    if (!pointManager)
        faults_.Report(*this, "no AirplanePointManager on the parent; the point does not follow it");
    else
        Active = pointManager->Active;
}

void PointActive::Update() {
    // `rolling` is not refreshed while the point is inactive. If a spin begins in that time,
    // switching the manager on first shows the point, and the next frame sees the difference and
    // hides it.
    if (Active && airplaneRotation && rolling != airplaneRotation->Rolling) {
        rolling = airplaneRotation->Rolling;
        Check();
    }
    if (pointManager && Active != pointManager->Active) {
        Active = pointManager->Active;
        if (Active)
            Show();
        else
            Hide();
    }
}

void PointActive::Check() {
    if (rolling)
        Hide();
    else
        Show();
}

void PointActive::Show() {
    if (Image* target = image()) {
        // Ends an earlier tween on the image so that two fades do not drive it together.
        Tweens::Kill(*target);
        UiTweens::Fade(*target, 1.0f, kFadeTime);
    }
    if (Button* control = button()) control->interactable = true;
}

void PointActive::Hide() {
    if (coro) StopRoutine(coro);
    coro = StartRoutine(HideAction(kFadeTime));
    // Clicks go off at once, before the fade has begun.
    if (Button* control = button()) control->interactable = false;
}

Routine PointActive::HideAction(float time) {
    co_await NextFrame{};
    const Ref<Image> target = image();
    if (!target) co_return;
    // Read after the wait, so a half-faded point continues from the alpha it has then.
    const Color from = target->color;
    Color to = from;
    to.a = 0.0f;
    float elapsed = 0.0f;
    while (elapsed < time) {
        // With a 0.05 s step and a time of 0.2 the shares are 0, 0.25, 0.5 and 0.75; the
        // assignment after the loop supplies the final 1.
        target->color = Color::Lerp(from, to, elapsed / time);
        co_await NextFrame{};
        // The image may have been destroyed while the routine was suspended, so it is tested again
        // before use.
        if (!target) co_return;
        elapsed += Time::fixedDeltaTime();
    }
    target->color = to;
}

Image* PointActive::image() {
    Image* found = GetComponent<Image>();
    if (!found) faults_.Report(*this, "no Image on the point; it does not fade");
    return found;
}

Button* PointActive::button() {
    Button* found = GetComponent<Button>();
    if (!found) faults_.Report(*this, "no Button on the point; its clicks are not switched");
    return found;
}

void PointActive::Reflect(TypeBuilder<PointActive>& type) {
    type.field("fallow", &PointActive::fallow)
        .field("rolling", &PointActive::rolling)
        .field("Active", &PointActive::Active)
        .field("coro", &PointActive::coro)
        .field("planeMove", &PointActive::planeMove)
        .privateField("pointManager", &PointActive::pointManager)
        .privateField("airplaneRotation", &PointActive::airplaneRotation)
        .method("Show", &PointActive::Show)
        .method("Hide", &PointActive::Hide)
        .method("SetActive", &PointActive::SetActive);
}
