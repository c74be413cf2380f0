/*
 * Runs a sky transition as a routine that spans many frames. A tween moves a heap-held blend value
 * while the routine copies it to the material once per frame and waits for it to reach its end.
 * Hot spots are paused before the first blend and released after the last.
 */
#include "tour/SkyboxBlending.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/tweening/Tweens.h"
#include "tour/PointManager.h"

void SkyboxBlending::Tween(Ref<Cubemap> TargetTexture) { StartRoutine(Tweening(std::move(TargetTexture))); }

void SkyboxBlending::SetPointManager(Ref<PointManager> pm) { pointManager = std::move(pm); }

Routine SkyboxBlending::Tweening(Ref<Cubemap> TargetTexture) {
    // Gives "blend 1", "blend 2" and so on; a name used twice would let a new transition's tween
    // replace a running one.
    const std::string property = "blend " + std::to_string(++transitionCount_);
    // Shared because the tween's callbacks hold the value as well as this routine.
    auto blend = std::make_shared<float>(0.0f);
    Pause(true);
    WriteBlend(*blend);
    // Assigned just after this transition has written a blend of 0, where "_CurrentSkybox" does
    // not show, so the swap itself is not seen.
    if (material) material->SetTexture("_CurrentSkybox", TargetTexture.get());

    TweenBlend(blend, property, 1.0f);
    WriteBlend(*blend);
    while (*blend < 1.0f) {
        co_await NextFrame{};
        WriteBlend(*blend);
    }
    co_await Seconds{WaitTime};
    // Same name as the tween to 1, since it drives the same value back.
    TweenBlend(blend, property, 0.0f);
    WriteBlend(*blend);
    // The value is written after each wait and before the test, so the final 0 reaches the
    // material before the loop ends.
    while (*blend > 0.0f) {
        co_await NextFrame{};
        WriteBlend(*blend);
    }

    Pause(false);
}

void SkyboxBlending::TweenBlend(const std::shared_ptr<float>& blend, const std::string& property, float end) {
    Tweens::Float(
        *this, property, [blend] { return *blend; }, [blend](float value) { *blend = value; }, end, TweenTime);
}

void SkyboxBlending::WriteBlend(float blend) {
    if (material) material->SetFloat("_Blend", blend);
}

void SkyboxBlending::Pause(bool paused) {
    if (pointManager) pointManager->SetAllActive(!paused);
    if (LoadingCircle) LoadingCircle->SetActive(paused);
    if (LoadingCircleVR) LoadingCircleVR->SetActive(paused);
}

void SkyboxBlending::Reflect(TypeBuilder<SkyboxBlending>& type) {
    type.field("material", &SkyboxBlending::material)
        .field("pointManager", &SkyboxBlending::pointManager)
        .field("LoadingCircle", &SkyboxBlending::LoadingCircle)
        .field("LoadingCircleVR", &SkyboxBlending::LoadingCircleVR)
        .privateField("TweenTime", &SkyboxBlending::TweenTime)
        .privateField("WaitTime", &SkyboxBlending::WaitTime)
        .method("Tween", &SkyboxBlending::Tween)
        .method("SetPointManager", &SkyboxBlending::SetPointManager);
}
