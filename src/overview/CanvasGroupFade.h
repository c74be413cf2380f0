#pragma once
#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class LineRenderer;

/// Fades the canvas group on its object, or a line, out with tweens.
class CanvasGroupFade : public Component {
public:
    /// Tweens the canvas group's alpha to 0 over `time` seconds.
    void FadeOut(float time);
    /// Tweens the line's start and end colours together from opaque to transparent white
    /// over `time` seconds.
    void FadeOutLine(const Ref<LineRenderer>& line, float time);

    static void Reflect(TypeBuilder<CanvasGroupFade>& type);

protected:
    void Start() override;

private:
    Ref<CanvasGroup> canvasGroup;
    SceneFaults faults_;
};
