/*
 * Moves the visitor between two places by running one coroutine per walk over a shared sky
 * material and two hot-spot registries. Start puts the material, the registries and the loading
 * circles in the Down state. WalkUp and WalkDown only check the view and walking fields, then hand
 * over to Walk, which fades the sky across frames and commits the new view at the end. The
 * material itself holds which panorama is visible, so ShownSky reads it back from there instead of
 * tracking it separately.
 */
#include "sceneflow/CabinViews.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "tour/PointManager.h"

namespace {
constexpr const char* kBlend = "_Blend";
constexpr const char* kTarget = "_TargetSkybox";
constexpr const char* kCurrent = "_CurrentSkybox";
}  // namespace

void CabinViews::Start() {
    view = View::Down;
    if (skybox && DownSky) {
        skybox->SetTexture(kTarget, DownSky.get());
        skybox->SetTexture(kCurrent, UpSky.get());
        skybox->SetFloat(kBlend, 0.0f);
    }
    if (Up) Up->SetAllActive(false);
    if (Down) Down->SetAllActive(true);
    ShowCircles(false);
}

// A request for the current place, or one made during a walk, is dropped and not queued.
void CabinViews::WalkUp() {
    if (view != View::Up && !walking) StartRoutine(Walk(View::Up));
}

void CabinViews::WalkDown() {
    if (view != View::Down && !walking) StartRoutine(Walk(View::Down));
}

PointManager* CabinViews::RegistryOf(View place) const { return place == View::Up ? Up.get() : Down.get(); }

// A settled blend is 0 or 1; for a value between, the panorama with the larger share counts as
// shown, so 0.7 yields the "_CurrentSkybox" one.
Ref<Texture> CabinViews::ShownSky() const {
    if (!skybox) return {};
    return skybox->GetFloat(kBlend) >= 0.5f ? skybox->GetTexture(kCurrent) : skybox->GetTexture(kTarget);
}

void CabinViews::ShowCircles(bool shown) {
    if (LoadingCircle) LoadingCircle->SetActive(shown);
    if (LoadingCircleVR) LoadingCircleVR->SetActive(shown);
}

Routine CabinViews::Walk(View to) {
    walking = true;
    if (PointManager* leaving = RegistryOf(view)) leaving->SetAllActive(false);
    ShowCircles(true);
    const Ref<Texture> shown = ShownSky();
    // Captured before the slots are overwritten below; the walk back reads it as its target.
    if (view == View::Down) downSky_ = shown;
    const Ref<Texture> target = to == View::Up ? Ref<Texture>(UpSky.get()) : downSky_;
    if (skybox && target) {
        // Putting the visible panorama in the slot that blend 0 shows keeps the picture unchanged
        // as the fade begins. No frame passes between these three writes.
        skybox->SetTexture(kTarget, shown);
        skybox->SetTexture(kCurrent, target);
        skybox->SetFloat(kBlend, 0.0f);
        // With TweenTime 1.5 and frames of 0.5 s this writes 0, 0.33 and 0.67, then leaves at 1.5
        // without having written 1. A TweenTime of 0 or less skips the loop, and with it the
        // division.
        for (float elapsed = 0.0f; elapsed < TweenTime; elapsed += Time::deltaTime()) {
            skybox->SetFloat(kBlend, std::clamp(elapsed / TweenTime, 0.0f, 1.0f));
            co_await NextFrame{};
        }
        // Completes the fade, and lets ShownSky pick the new panorama on the next walk.
        skybox->SetFloat(kBlend, 1.0f);
    } else {
        Log::Warning(Describe(this) + ": no sky material or panorama to walk to; the registries switch only");
    }
    // Set before the lookup below, which must return the registry of the place entered. This also
    // runs when the blend was skipped.
    view = to;
    if (PointManager* entering = RegistryOf(view)) entering->SetAllActive(true);
    ShowCircles(false);
    // Cleared before the event, so that a listener can already ask for the walk back.
    walking = false;
    (to == View::Up ? OnWalkedUp : OnWalkedDown).Invoke();
}

void CabinViews::Reflect(TypeBuilder<CabinViews>& type) {
    type.field("skybox", &CabinViews::skybox)
        .field("Down", &CabinViews::Down)
        .field("Up", &CabinViews::Up)
        .field("DownSky", &CabinViews::DownSky)
        .field("UpSky", &CabinViews::UpSky)
        .field("TweenTime", &CabinViews::TweenTime)
        .field("LoadingCircle", &CabinViews::LoadingCircle)
        .field("LoadingCircleVR", &CabinViews::LoadingCircleVR)
        .field("OnWalkedUp", &CabinViews::OnWalkedUp)
        .field("OnWalkedDown", &CabinViews::OnWalkedDown)
        .field("view", &CabinViews::view)
        .field("walking", &CabinViews::walking)
        .method("WalkUp", &CabinViews::WalkUp)
        .method("WalkDown", &CabinViews::WalkDown);
}
