/*
 * Starts fade-out tweens for the canvas group found at Start or for a line given by the caller.
 * Until Start has run there is no group, and FadeOut only reports a fault.
 */
#include "overview/CanvasGroupFade.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/tweening/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

void CanvasGroupFade::Start() { canvasGroup = GetComponent<CanvasGroup>(); }

void CanvasGroupFade::FadeOut(float time) {
    if (!canvasGroup) return faults_.Report(*this, "no CanvasGroup on the object; nothing fades");
    UiTweens::Fade(*canvasGroup, 0.0f, time);
}

void CanvasGroupFade::FadeOutLine(const Ref<LineRenderer>& line, float time) {
    if (!line) return faults_.Report(*this, "FadeOutLine: no line");
    LineRenderer& target = *line;
    // Only alpha differs from the starting white, so the tween changes opacity and not hue.
    Color transparent = Color::white();
    transparent.a = 0.0f;
    // The fade runs from opaque white whatever colours the line has now.
    Tweens::ColorValue(
        target, "colors", [] { return Color::white(); },
        [&target](Color color) {
            // Runs after FadeOutLine has returned, hence the capture of the renderer instead of
            // the `line` parameter.
            target.SetStartColor(color);
            target.SetEndColor(color);
        },
        transparent, time);
}

void CanvasGroupFade::Reflect(TypeBuilder<CanvasGroupFade>& type) {
    type.privateField("canvasGroup", &CanvasGroupFade::canvasGroup).method("FadeOut", &CanvasGroupFade::FadeOut);
}
