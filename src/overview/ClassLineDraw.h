#pragma once
#include <vector>

#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Gradient.h"

class Canvas;
class LineRenderer;
class Transform;

/// The line from a class panel to its place on the aircraft model: three points, the
/// last one following `Target` every frame, coloured by `gradient`. The line fades by
/// rewriting the gradient's alpha keys (the colour keys stay as authored): hidden before
/// the first frame, in and out over 0.5 s of fixed time steps, one step per frame.
///
/// Each fade step moves every alpha a growing share (2t) of the remaining way toward its
/// goal. The hide fade ends at exactly 0; the show fade ends at the values of its last
/// step, short of the authored alphas. A new fade starts from the current alphas.
///
/// Without a line renderer the gradient still fades but no line shows it (logged once).
class ClassLineDraw : public Component {
public:
    /// The place on the model where the line ends.
    Ref<Transform> Target;
    /// The line's colours; its alpha keys are rewritten at run time.
    Gradient gradient;
    /// True once the line is hidden or fading out; false once it is fading in.
    bool Hiding = false;

    void ShowLine();
    void HideLine();
    /// Hides the line at once: every alpha 0.
    void Hide();

    /// The show fade toward the authored alphas.
    Routine showLineAction();
    /// The hide fade toward alpha 0.
    Routine hideLineAction();

    static void Reflect(TypeBuilder<ClassLineDraw>& type);

protected:
    void Start() override;
    void Update() override;

private:
    /// Sets the gradient's keys and gives it to the line.
    void Apply(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void Restart(Routine routine);

    Ref<LineRenderer> lineRenderer;
    /// The first canvas under the root of this hierarchy; kept, not used.
    Ref<Canvas> canvas;
    /// The colour keys as authored.
    std::vector<GradientColorKey> colorKey;
    /// The alpha keys as authored: the shown state of the line.
    std::vector<GradientAlphaKey> alphaKey;
    /// The running show or hide fade.
    RoutineHandle coro;
    SceneFaults faults_;
};
