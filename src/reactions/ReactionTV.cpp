/*
 * Runs the screen from a finish to the end of the clip: PointFinished starts playback and the
 * no-argument wait undoes it after PlayTime. That wait hides the base's wait(float) inside this
 * class, while base methods still use their own.
 */
#include "reactions/ReactionTV.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoPlayer.h"
#include "tour/PointManager.h"

void ReactionTV::PointFinished() {
    isFinished = true;
    ShowCover(false);
    if (vp) vp->Play();
    StartRoutine(wait());
    SetHotSpots(false);
}

Routine ReactionTV::wait() {
    co_await Seconds{PlayTime};
    if (vp) {
        vp->Stop();
        if (const Ref<RenderTexture>& screen = vp->targetTexture()) screen->Release();
    }
    ShowCover(true);
    // isFinished stays set, so the next leave does not fire a second "Out".
    Trigger("Out");
    SetHotSpots(true);
}

void ReactionTV::ShowCover(bool shown) {
    if (black) black->SetActive(shown);
}

void ReactionTV::SetHotSpots(bool active) {
    if (pm) pm->SetAllActive(active);
}

void ReactionTV::Reflect(TypeBuilder<ReactionTV>& type) {
    type.field("vp", &ReactionTV::vp)
        .field("black", &ReactionTV::black)
        .field("PlayTime", &ReactionTV::PlayTime)
        .field("pm", &ReactionTV::pm);
}
