/*
 * Steps sky and light to the next scene when a finish arrives, or jumps straight to one through
 * SetLight. PointFinished checks that the current index has a sky before it locks the hot spots
 * and starts ChangeLight, which advances the index, starts the light tween and drives the blend
 * frame by frame. The index moves at the start of the blend, not at its end.
 */
#include "reactions/ReactionLight.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/tweening/Tweens.h"
#include "tour/PointManager.h"

namespace {
// Both lambdas hold the light by reference, so it has to outlive the tween.
Tween TweenIntensity(Light& light, float end, float duration) {
    return Tweens::Float(
        light, "intensity", [&light] { return light.intensity; }, [&light](float value) { light.intensity = value; },
        end, duration);
}
}  // namespace

void ReactionLight::PointFinished(float t) {
    // The base starts its own wait of t seconds, which runs beside ChangeLight; the "Out" at the
    // end of the blend does not depend on t.
    ReactionBase::PointFinished(t);
    isFinished = true;
    if (!HasSky(id, "the lighting is not stepped")) return;
    SetHotSpots(false);
    StartRoutine(ChangeLight());
}

Routine ReactionLight::ChangeLight() {
    // Must come before the index moves: it puts the current sky in the slot that "_Blend" 0 shows,
    // so the new sky enters unseen.
    ShowSky(id);
    // With three textures, index 2 becomes 3 and wraps to 0; a single texture blends into itself.
    if (++id == static_cast<int>(textures.size())) id = 0;
    if (skybox) skybox->SetTexture("_CurrentSkybox", textures[id]);
    if (HasLightValue(id) && spLight) TweenIntensity(*spLight, LightsValue[id], kLightTweenTime);

    float elapsed = 0.0f;
    SetBlend(elapsed / kBlendTime);
    co_await NextFrame{};
    while (true) {
        elapsed += Time::fixedDeltaTime();
        // With a fixed step of 0.02 the blend takes about 150 frames, which is 2.5 seconds at 60
        // frames per second.
        if (elapsed >= kBlendTime) break;
        SetBlend(elapsed / kBlendTime);
        co_await NextFrame{};
    }
    // The last step may overshoot; the blend ends on exactly the next sky.
    SetBlend(1.0f);
    // Gives the finished sky one frame before the hot spots return.
    co_await NextFrame{};

    SetHotSpots(true);
    Trigger("Out");
}

void ReactionLight::SetLight(int i) {
    if (!HasSky(i, "SetLight changes nothing")) return;
    id = i;
    ShowSky(i);
    if (HasLightValue(i) && spLight) spLight->intensity = LightsValue[i];
}

void ReactionLight::ShowSky(int index) {
    if (!skybox) return;
    skybox->SetTexture("_TargetSkybox", textures[index]);
    skybox->SetFloat("_Blend", 0.0f);
}

void ReactionLight::SetBlend(float blend) {
    if (skybox) skybox->SetFloat("_Blend", blend);
}

void ReactionLight::SetHotSpots(bool active) {
    if (pm) pm->SetAllActive(active);
}

bool ReactionLight::HasSky(int index, const char* what) const {
    if (index >= 0 && index < static_cast<int>(textures.size())) return true;
    Log::Error(Describe(this) + ": lighting scene " + std::to_string(index) + " has no sky (textures holds " +
               std::to_string(textures.size()) + "); " + what);
    return false;
}

bool ReactionLight::HasLightValue(int index) const {
    if (index >= 0 && index < static_cast<int>(LightsValue.size())) return true;
    Log::Error(Describe(this) + ": lighting scene " + std::to_string(index) + " has no light value (LightsValue holds " +
               std::to_string(LightsValue.size()) + "); the light stays");
    return false;
}

void ReactionLight::Reflect(TypeBuilder<ReactionLight>& type) {
    type.field("skybox", &ReactionLight::skybox)
        .field("textures", &ReactionLight::textures)
        .field("LightsValue", &ReactionLight::LightsValue)
        .field("id", &ReactionLight::id)
        .field("pm", &ReactionLight::pm)
        .field("spLight", &ReactionLight::spLight)
        .method("SetLight", &ReactionLight::SetLight);
}
