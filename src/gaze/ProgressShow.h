#pragma once
#include "gaze/EventFocusPoint.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
template <class T>
class TypeBuilder;

/// Shows the hover progress of the EventFocusPoint beside it as the fill of an image
/// (the image shows the cool-down's values above 1 as full). Without the image or the
/// point nothing is written.
class ProgressShow : public Component {
public:
    // Scene data.
    Ref<Image> progressImg;

private:
    /// The EventFocusPoint on the same scene object, taken before the first frame.
    Ref<EventFocusPoint> focusPoint;

public:
    static void Reflect(TypeBuilder<ProgressShow>& type);

protected:
    void Start() override;
    void Update() override;
};
