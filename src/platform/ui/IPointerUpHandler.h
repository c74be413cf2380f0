#pragma once

class PointerEventData;

/// Told when the pointer that was pressed on the object is released (wherever it is then).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
