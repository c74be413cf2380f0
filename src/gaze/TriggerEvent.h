#pragma once
#include "gaze/FocusPoint.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

template <class T>
class TypeBuilder;

/// Ties a focus point to the button on the same scene object: the point's OnFinished
/// becomes the very list object of the button's clicks, so finishing the point and
/// clicking the button run the same entries, including entries added to either later.
/// The share is renewed every frame, so a click list the button is given later is
/// followed too. The point's own finish entries are replaced, not kept.
///
/// Both references are taken from the same scene object before the first frame. With
/// only one of the two present nothing is shared and the point keeps its own OnFinished.
class TriggerEvent : public Component {
public:
    Ref<Button> button;
    Ref<FocusPoint> focusPoint;
    /// The shared list: the button's clicks once there is a button.
    EventList OnTrigger;

    void CallTrigger();

    static void Reflect(TypeBuilder<TriggerEvent>& type);

protected:
    void Start() override;
    void Update() override;
};
