#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "reactions/ReactionBase.h"

class PointManager;
class SceneObject;
class VideoPlayer;
template <class T>
class TypeBuilder;

/// Plays a clip on the seat-back screen. A finish (PointFinished()) enters holding,
/// hides the black cover, starts playback and switches the registry's hot spots off.
/// PlayTime seconds later the player stops, its target texture is released (set up
/// again by the next playback), the cover shows, the reaction withdraws ("Out") and the
/// hot spots come back, all in one frame. The reaction stays holding afterwards: the hot
/// spot's next leave returns it to idle. PointStart and PointOut are the base behaviour.
/// Unset references skip their steps.
class ReactionTV : public ReactionBase {
public:
    // Scene data.
    /// Plays the clip on the screen; its clip and target texture are scene data.
    Ref<VideoPlayer> vp;
    /// The black cover over the screen, shown whenever no clip plays.
    Ref<SceneObject> black;
    /// Seconds of playback before the screen is stopped.
    float PlayTime = 6.0f;
    Ref<PointManager> pm;

    using ReactionBase::PointFinished;
    void PointFinished() override;

    static void Reflect(TypeBuilder<ReactionTV>& type);

private:
    /// The end of the playback (distinct from the delayed withdrawal wait(float)).
    Routine wait();
    void ShowCover(bool shown);
    void SetHotSpots(bool active);
};
