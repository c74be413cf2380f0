#pragma once

class PointerEventData;

/// Told when a pressed pointer starts to move beyond the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
