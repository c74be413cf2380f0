#pragma once

class PointerEventData;

/// Told when a pointer is pressed over the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
