#pragma once
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SliderEvent.h"

template <class T>
class TypeBuilder;

/// A value between a minimum and a maximum, shown by a fill and a handle, that a pointer
/// sets by pressing or dragging along the slider. The value is always within the range
/// (rounded with wholeNumbers); setting it to another value notifies onValueChanged.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    /// Stretched from the start of the slider to the value (optional).
    Ref<RectTransform> fillRect;
    /// Placed at the value; a pointer drags along its parent's rect (optional).
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    SliderEvent onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    /// A change of the range or of rounding brings the value into it, notifying.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Slider>& type);

protected:
    void OnEnable() override;

private:
    float ClampValue(float value) const;
    template <class F>
    void ChangeRange(F&& change);
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& eventData);
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};
