#pragma once

class PointerEventData;

/// Told each frame a dragging pointer moves.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
