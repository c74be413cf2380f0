/*
 * Maps gaze and pointer calls onto two shared steps, PointStart and PointLeave, which set the
 * hover state and start the scale tweens. Update then moves the fill according to that state and
 * copies it to the animator and the ring. The handlers never move the fill forward themselves, so
 * its timing depends on AdvanceFill alone.
 */
#include "gaze/InputTrigger.h"

#include "platform/animation/Animator.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kHoverScale = 1.5f;
constexpr float kScaleDuration = 0.2f;
constexpr float kColliderDepth = 20.0f;
}  // namespace

void InputTrigger::On_FocusStart(SceneObject*) { PointStart(); }

void InputTrigger::On_FocusLeave() { PointLeave(); }

void InputTrigger::On_FocusEnd() {}

void InputTrigger::OnPointerEnter(PointerEventData&) {}

void InputTrigger::OnPointerExit(PointerEventData&) { PointLeave(); }

void InputTrigger::OnPointerDown(PointerEventData&) { PointStart(); }

void InputTrigger::OnPointerClick(PointerEventData&) { OnFinished.Invoke(); }

void InputTrigger::PointStart() {
    // Listeners run before the reset below and still see the fill and hover state from before this
    // start.
    OnStart.Invoke();
    Tweens::LocalScale(transform(), Vector3(kHoverScale, kHoverScale, kHoverScale), kScaleDuration);
    // A press during a running hover passes here as well, so the fill restarts from 0 and a second
    // finish becomes possible.
    once = false;
    amount_f = 0.0f;
    Hovering = true;
}

void InputTrigger::PointLeave() {
    OnLeave.Invoke();
    Tweens::LocalScale(transform(), Vector3::one(), kScaleDuration);
    // The fill is left where it stood; AdvanceFill lowers it from there.
    Hovering = false;
}

void InputTrigger::Start() {
    FocusPoint::Start();
    animator = GetComponent<Animator>();
    FindRing();
    if (resizeCollider) ResizeCollider();
}

void InputTrigger::FindRing() {
    Transform* child = transform().Find("Amount");
    if (child) amount = child->sceneObject().GetComponent<Image>();
}

void InputTrigger::ResizeCollider() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    auto* box = GetComponent<BoxCollider>();
    if (!rect || !box) return;
    // A rect with sizeDelta 200 by 80 gives a box of 200 by 80 by 20.
    box->size = Vector3(rect->sizeDelta.x, rect->sizeDelta.y, kColliderDepth);
}

void InputTrigger::Update() {
    AdvanceFill();
    ShowFill();
}

void InputTrigger::AdvanceFill() {
    // One fixed step per rendered frame, so the fill's length in seconds follows the
    // frame rate.
    const float step = Time::fixedDeltaTime();
    if (!Hovering) {
        // With HoverTime 2 and a step of 0.02 the fill drops 0.02 a frame. The test comes before
        // the subtraction, so a fill of 0.01 ends at -0.01 and then rests.
        if (amount_f > 0.0f) amount_f -= 2.0f * step / HoverTime;
    } else if (ignoreAmount) {
        amount_f = 1.0f;
        OnSelecting.Invoke();
    } else if (amount_f <= 1.0f) {
        // With HoverTime 2 and a step of 0.02 this adds 0.01 a frame, so passing 1 takes about 100
        // frames; the finish follows in the next one.
        amount_f += step / HoverTime;
    } else if (!once) {
        // Set before the call, so a listener that starts a new hover can clear it again without
        // this line undoing that.
        once = true;
        OnFinished.Invoke();
    }
}

void InputTrigger::ShowFill() {
    if (animator) animator->SetFloat("FillAmount", amount_f);
    if (amount) amount->SetFillAmount(amount_f);
}

void InputTrigger::Reflect(TypeBuilder<InputTrigger>& type) {
    type.field("amount_f", &InputTrigger::amount_f)
        .field("HoverTime", &InputTrigger::HoverTime)
        .field("Hovering", &InputTrigger::Hovering)
        .field("resizeCollider", &InputTrigger::resizeCollider)
        .field("ignoreAmount", &InputTrigger::ignoreAmount);
}
