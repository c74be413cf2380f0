/*
 * Applies one toggle state to the knob, the map points, the label and the toggle's own image.
 * Everything goes through Mode, which stores the state first and then updates each part
 * separately, so a missing part does not hold back the others.
 */
#include "overview/ViewModeManager.h"

#include "overview/AirplanePointManager.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace {
constexpr float kSwitchTime = 0.2f;
const Color kOpenTint{0.0f, 1.0f, 0.3f, 1.0f};
}  // namespace

void ViewModeManager::Mode(bool b) {
    ModeOpen = b;
    SlideKnob(b);
    if (pointManager)
        pointManager->SetActive(!b);
    else
        faults_.Report(*this, "no pointManager; the map points are not switched");
    FadeLabel(b);
    TintToggle(b);
}

void ViewModeManager::SlideKnob(bool b) {
    if (!Dot) return faults_.Report(*this, "no Dot; the knob does not slide");
    // With MoveDis at 34 the knob goes to x = -34 when set and 34 when cleared; y keeps its
    // present value.
    Tweens::AnchoredPosition(*Dot, {b ? -MoveDis : MoveDis, Dot->anchoredPosition.y}, kSwitchTime, false);
}

void ViewModeManager::FadeLabel(bool b) {
    if (!text) return faults_.Report(*this, "no text; the label does not fade");
    // Starts from the present colour so that the tween changes the alpha and leaves the text's hue
    // alone.
    Color end = text->color;
    end.a = b ? 1.0f : 0.0f;
    UiTweens::Color(*text, end, kSwitchTime);
}

void ViewModeManager::TintToggle(bool b) {
    Image* image = GetComponent<Image>();
    if (!image) return faults_.Report(*this, "no Image on the toggle; it is not tinted");
    UiTweens::Color(*image, b ? kOpenTint : Color::white(), kSwitchTime);
}

void ViewModeManager::Reflect(TypeBuilder<ViewModeManager>& type) {
    type.field("ModeOpen", &ViewModeManager::ModeOpen)
        .field("Dot", &ViewModeManager::Dot)
        .field("MoveDis", &ViewModeManager::MoveDis)
        .field("pointManager", &ViewModeManager::pointManager)
        .field("text", &ViewModeManager::text)
        .method("ModeSwitch", &ViewModeManager::ModeSwitch)
        .method("Mode", &ViewModeManager::Mode);
}
