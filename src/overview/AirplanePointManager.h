#pragma once
#include <optional>
#include <string>
#include <vector>

#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

class Animator;
class ClassLineDraw;
class Image;

/// Manages the map points of the overview: which one shows as selected (for 4.5 s after
/// ChangeSp, or until AllUnSelect), the name of the clip its animation controller plays,
/// and whether the points and the class panels are on (`Active`), which it hands to the
/// first two AirplaneBigPointManager components on its own object when it changes.
///
/// Scene faults, logged once and skipped: no animator or no clip playing on its layer 0
/// (`currentState` keeps its value, AllUnSelect sets no trigger); fewer than two class
/// panel managers beside it (the ones present still get the flag); empty entries of
/// `Points`.
class AirplanePointManager : public Component {
public:
    /// The map point images, numbered from 0 by ChangeSp.
    std::vector<Ref<Image>> Points;
    Ref<Sprite> SelectedSp;
    Ref<Sprite> UnselectedSp;
    /// Kept for scene data; not read.
    Ref<Sprite> SeenSp;
    /// Kept for scene data; not invoked.
    EventList OnClick;
    /// The map points' animation controller.
    Ref<Animator> animator;
    /// Name of the first clip playing on the controller's layer 0, refreshed every frame.
    std::string currentState;
    /// Whether the map points and the class panels are on.
    bool Active = false;
    /// Kept for scene data; not read.
    std::vector<Ref<ClassLineDraw>> classLines;

    /// Selects point `id` (an id outside the list selects none) for 4.5 seconds.
    void ChangeSp(int id);
    /// Unselects every point; while the clip "PointShowing" plays it also sets "Out".
    void AllUnSelect();
    void SetActive(bool b) { Active = b; }
    /// The deselect routine: after `time` seconds of game time every point is unselected.
    Routine Wait(float time);

    static void Reflect(TypeBuilder<AirplanePointManager>& type);

protected:
    void Start() override;
    void Update() override;

private:
    /// The name of the first clip playing on layer 0; nothing (fault logged) without one.
    std::optional<std::string> PlayingClip();
    void HandOnActive();
    void ShowSprites(int selected);

    /// The running Wait routine.
    RoutineHandle coro;
    /// The value of `Active` last handed on.
    bool last_active = false;
    SceneFaults faults_;
};
