#pragma once
#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AirplanePointManager;
class RectTransform;
class Text;

/// The two-state toggle of the overview. Set, it switches the map points and the class
/// panels off, slides its knob to −MoveDis, shows its label and tints its own image
/// green; cleared (its state before the first frame), the reverse. Every change moves
/// over 0.2 s. A missing knob, manager, label or image is logged once and that part is
/// skipped.
class ViewModeManager : public Component {
public:
    /// State of the toggle.
    bool ModeOpen = false;
    /// The toggle's knob.
    Ref<RectTransform> Dot;
    /// The knob's anchored x is −MoveDis while set and +MoveDis while cleared.
    float MoveDis = 34.0f;
    Ref<AirplanePointManager> pointManager;
    /// The label that is visible while ModeOpen is set.
    Ref<Text> text;

    void ModeSwitch() { Mode(!ModeOpen); }
    void Mode(bool b);

    static void Reflect(TypeBuilder<ViewModeManager>& type);

protected:
    void Start() override { Mode(false); }

private:
    void SlideKnob(bool b);
    void FadeLabel(bool b);
    void TintToggle(bool b);

    SceneFaults faults_;
};
