/*
 * Keeps a number within a range, mirrors it in the anchors of a fill and a handle, and lets a
 * pointer change it. Presses and drags go through FollowPointer, which turns a screen position
 * into a fraction and then takes the same path as SetValue: clamp, store, redraw, notify. Changes
 * to the range or to rounding go through ChangeRange, which fits the stored value again. Listeners
 * are called last, so they read the new value and see the visuals already moved.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGeometry.h"
#include "platform/ui/PointerEventData.h"

template <class F>
void Slider::ChangeRange(F&& change) {
    // The value as readers saw it, taken before the change. With a range of 0 to 1 and a value of
    // 0.8, setting the maximum to 0.5 stores 0.5 and notifies with 0.5; setting it to 2 leaves 0.8
    // and notifies nobody.
    const float before = this->value();
    change();
    value_ = ClampValue(value_);
    UpdateVisuals();
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    ChangeRange([this, value] { minValue_ = value; });
}

void Slider::SetMaxValue(float value) {
    ChangeRange([this, value] { maxValue_ = value; });
}

void Slider::SetWholeNumbers(bool value) {
    ChangeRange([this, value] { wholeNumbers_ = value; });
}

// Scene data may hold a value outside the range; what is read is always inside.
float Slider::value() const { return ClampValue(value_); }

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    // Avoids dividing by a zero-length range; the fill is then empty and the handle sits at the
    // start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float fraction) { SetValue(Mathf::Lerp(minValue_, maxValue_, fraction)); }

float Slider::ClampValue(float value) const {
    // The bounds are put in order first because std::clamp is undefined when the lower one exceeds
    // the upper, as it may between two separate calls that set minimum and maximum.
    float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // The old value is clamped for the comparison too, so merely bringing an out-of-range stored
    // value inside does not count as a change.
    const bool changed = clamped != ClampValue(value_);
    value_ = clamped;
    UpdateVisuals();
    if (notify && changed) onValueChanged.Invoke(clamped);
}

void Slider::UpdateVisuals() {
    const float fraction = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
        // On the slider's axis the fill runs from the starting side to the value; on the other
        // axis it spans the whole parent. At a fraction of 0.25 it covers 0 to 0.25, or 0.75 to 1
        // when reversed.
        if (reversed()) anchorMin[axis] = 1.0f - fraction;
        else anchorMax[axis] = fraction;
        fill->anchorMin = anchorMin;
        fill->anchorMax = anchorMax;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
        const float at = reversed() ? 1.0f - fraction : fraction;
        // Equal anchors pin the handle to one point along the axis, so its length there comes from
        // its own size and not from its parent.
        anchorMin[axis] = at;
        anchorMax[axis] = at;
        handle->anchorMin = anchorMin;
        handle->anchorMax = anchorMax;
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    // The handle moves within its parent's rect; without a handle the slider's own rect.
    const RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.get()) area = dynamic_cast<const RectTransform*>(handle->parent());
    if (!area) area = dynamic_cast<const RectTransform*>(&transform());
    if (!area) return;
    Vector2 local;
    // The camera of the press, not of whatever lies under the pointer now, so a drag keeps its
    // mapping after leaving the slider.
    Camera* camera = eventData.pressEventCamera();
    if (!CanvasGeometry::ScreenPointToLocalPoint(*area, eventData.position, camera, local)) return;
    const RectTransform::Rect rect = CanvasGeometry::LocalRect(*area);
    const int axis = horizontal() ? 0 : 1;
    const float start = axis == 0 ? rect.x : rect.y;
    const float length = axis == 0 ? rect.width : rect.height;
    if (length <= 0.0f) return;
    // For a rect starting at -100 with length 200, a local position of 50 gives 0.75, or 0.25 when
    // reversed. Positions beyond the ends clamp to 0 or 1.
    const float fraction = Mathf::Clamp01((local[axis] - start) / length);
    SetNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base call records the press and shows the pressed state; the value then jumps to the
    // pointer without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerEventData::InputButton::Left) FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) FollowPointer(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a value loaded outside the range into it without telling listeners, as enabling is
    // not a change made by the user.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::Reflect(TypeBuilder<Slider>& type) {
    // The private fields bind the stored members directly, while the properties of the same names
    // go through the setters, which clamp, redraw and may notify.
    type.field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged)
        .privateField("minValue", &Slider::minValue_)
        .privateField("maxValue", &Slider::maxValue_)
        .privateField("wholeNumbers", &Slider::wholeNumbers_)
        .privateField("value", &Slider::value_)
        .property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .property("value", &Slider::value, &Slider::SetValue)
        .property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
        .method("SetValue", &Slider::SetValue)
        .method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .method("SetNormalizedValue", &Slider::SetNormalizedValue);
}
