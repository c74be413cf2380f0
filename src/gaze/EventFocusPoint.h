#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"

class PointerEventData;
template <class T>
class TypeBuilder;

/// Turns a pointer resting on a user-interface element into clicks. Enter, exit and real
/// clicks are reported through OnEnter, OnExit and OnClick; while the pointer rests,
/// OnHover runs every frame and, after HoverTime seconds of frame time, OnClick runs (with
/// the log line "Focus Point"). A cool-down of CDTime then follows, counted in fixed time
/// steps, one per rendered frame, so its length in seconds follows the frame rate; after
/// it the next resting click comes HoverTime later, and so on while the pointer stays.
///
/// `progress` is 1 − hoveringTime / HoverTime: 0 at the enter, 1 at the click and above 1
/// during the cool-down (1 throughout when HoverTime is 0 or less, which clicks at once).
/// Leaving resets the count and the cool-down at once; so does switching the element off,
/// since an element that is off receives no pointer exit.
///
/// Handlers in slot order: pointer enter, pointer exit, pointer click.
class EventFocusPoint : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerClickHandler {
public:
    // Scene data; isHovering and progress are overwritten at run time.
    EventList OnEnter;
    EventList OnExit;
    /// A click, real or by resting.
    EventList OnClick;
    /// Every frame while the pointer rests.
    EventList OnHover;
    bool isHovering = false;
    /// Resting seconds until the click.
    float HoverTime = 1.0f;

private:
    /// Resting time still to go.
    float hoveringTime = 1.0f;

public:
    /// Cool-down after a resting click, in fixed time steps.
    float CDTime = 2.0f;

private:
    /// Cool-down still to go; equal to CDTime while it has not begun.
    float cdTime = 2.0f;

public:
    float progress = 0.0f;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<EventFocusPoint>& type);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void CountHover();
    void ResetHover();
    void ClickOrCoolDown();
};
