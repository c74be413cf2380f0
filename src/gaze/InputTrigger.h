#pragma once
#include "gaze/FocusPoint.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"

class Animator;
class Image;
class PointerEventData;
template <class T>
class TypeBuilder;

/// The tour's hot spot: a user-interface element in the 3D scene that answers the gaze
/// ray and pointer events alike. The gaze's arrival or a press starts a hover (OnStart,
/// grow to 1.5); the gaze's or the pointer's departure ends it (OnLeave, back to 1); a
/// click reports OnFinished at once. While a hover lasts the fill `amount_f` rises by one
/// fixed time step over HoverTime per rendered frame, and the first frame that finds it
/// above 1 reports OnFinished once; after the hover it decays twice as fast. The fill is
/// shown on the ring (the image of the direct child "Amount") and as the float
/// "FillAmount" of the hot spot's animator.
///
/// The timed dwell of FocusPoint is not used: RequireTime, CDTime, Look_Once, focusType
/// and Activate have no effect here, and the ray's ring is never touched.
///
/// Virtual operations in slot order: Start, On_FocusStart, On_FocusLeave, On_FocusSelect
/// (inherited), On_FocusEnd (does nothing), then the pointer enter (does nothing), exit,
/// down and click handlers.
class InputTrigger : public FocusPoint,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerClickHandler {
private:
    Ref<Animator> animator;
    /// The ring.
    Ref<Image> amount;

public:
    // Scene data; amount_f and Hovering are overwritten at run time.
    /// Not clamped: it passes 1 a little before the finish and may decay below 0.
    float amount_f = 0.0f;
    /// Nominal fill time in fixed time steps (must be positive).
    float HoverTime = 2.0f;
    bool Hovering = false;

private:
    /// The dwell finish of the current hover has been reported.
    bool once = false;

public:
    /// Sizes the box collider from the rect before the first frame.
    bool resizeCollider = false;
    /// A hover shows the ring full at once and reports OnSelecting every frame; no dwell finish.
    bool ignoreAmount = false;

    void On_FocusStart(SceneObject* input_rayobj) override;
    void On_FocusLeave() override;
    void On_FocusEnd() override;

    /// A pointer resting on the hot spot starts nothing.
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<InputTrigger>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void PointStart();
    void PointLeave();
    void FindRing();
    void ResizeCollider();
    void AdvanceFill();
    void ShowFill();
};
