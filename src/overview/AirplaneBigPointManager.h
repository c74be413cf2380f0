#pragma once
#include <cstdint>

#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Gradient.h"

class AirplaneRotation;
class CanvasGroup;
class ClassLineDraw;
class Image;

/// Shows and hides the two class panels (canvas groups) and their lines by the model's
/// heading: `gradient` evaluated at the model's `t` shows them at an alpha of exactly 1
/// and hides them at exactly 0; any value between changes nothing. While the manager of
/// the map points has them switched off (`Active_AirplaneBig` clear) they hide whatever
/// the heading.
///
/// The panel fades run over 0.5 s of fixed time steps, one step per frame, in a straight
/// line from the alpha at their start. Hiding makes both panel images ignore pointers;
/// showing makes both clickable again.
///
/// Scene faults, logged once: no model (the heading is not watched), a missing panel,
/// panel image or panel line (that part is skipped).
class AirplaneBigPointManager : public Component {
public:
    enum class HideItem : std::int32_t { Business = 0, Economy = 1, Both = 2 };

    /// Visibility by heading, evaluated at the model's t.
    Gradient gradient;
    /// The business panel; its object carries a ClassLineDraw, its first child an Image.
    Ref<CanvasGroup> Business;
    /// The economy panel, arranged the same way.
    Ref<CanvasGroup> Economy;
    /// The model whose heading phase is watched.
    Ref<AirplaneRotation> airplane;
    /// True while the panels are hidden or fading out.
    bool isHide = false;
    /// Whether the panels may show; set by AirplanePointManager.
    bool Active_AirplaneBig = false;

    /// Fades both panels in and makes their images clickable.
    void Show();
    /// Fades out the business panel (false, true), the economy panel (true, false) or both
    /// (false, false), logging the item's name, and makes both images unclickable;
    /// (true, true) does nothing at all.
    void Hide(bool isBusinessHide, bool isEconomyHide);

    /// The panel show fade: both alphas to 1.
    Routine showLineAction();
    /// The panel hide fade of `item`: its alphas to 0.
    Routine hideLineAction(HideItem item);

    static const char* NameOf(HideItem item);

    static void Reflect(TypeBuilder<AirplaneBigPointManager>& type);

protected:
    void Update() override;

private:
    void FollowHeading();
    void HideSequence();
    void ShowLines();
    void HideLines();
    ClassLineDraw* LineOf(const Ref<CanvasGroup>& panel, const char* which);
    void SetClickable(const Ref<CanvasGroup>& panel, const char* which, bool clickable);
    void Restart(Routine routine);

    /// The running panel fade.
    RoutineHandle coro;
    SceneFaults faults_;
};
