#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "reactions/ReactionBase.h"

class Cubemap;
class Light;
class Material;
class PointManager;
template <class T>
class TypeBuilder;

/// Steps the cabin through its lighting scenes: one sky cubemap and one spot-light
/// intensity per scene, in stepping order, shown now at index `id`.
///
/// A finish (PointFinished(float t); PointFinished() does nothing here) holds for at
/// least t seconds like the base, switches the registry's hot spots off and steps to
/// the next lighting scene, wrapping after the last: the sky material shows the current
/// sky as "_TargetSkybox", takes the next one as "_CurrentSkybox" and blends "_Blend"
/// from 0 to exactly 1, adding one fixed time step per frame over three seconds of
/// fixed steps (so the blend's length in seconds follows the frame rate); the light's
/// intensity tweens to the next value over three seconds of game time (default ease).
/// Then the hot spots come back and "Out" fires. PointStart and PointOut are the base
/// behaviour.
///
/// Scene faults: with no sky for `id` (empty `textures`, or `id` outside it) a finish
/// only holds: it is logged and neither the hot spots nor the sky nor the light change.
/// A lighting scene without a light value (LightsValue shorter than textures) is logged
/// and its light step skipped; the sky still steps. Unset skybox, registry, light or
/// animator skip their steps.
class ReactionLight : public ReactionBase {
public:
    /// Fixed-step seconds of the sky blend, and game seconds of the light tween.
    static constexpr float kBlendTime = 3.0f;
    static constexpr float kLightTweenTime = 3.0f;

    // Scene data.
    /// The sky material: 0 on "_Blend" shows "_TargetSkybox", 1 "_CurrentSkybox".
    Ref<Material> skybox;
    /// One sky per lighting scene, in stepping order.
    std::vector<Ref<Cubemap>> textures;
    /// The light's intensity per lighting scene, index-aligned with textures.
    std::vector<float> LightsValue;
    /// The lighting scene shown now; kept across finishes, not stored.
    int id = 0;
    Ref<PointManager> pm;
    Ref<Light> spLight;

    using ReactionBase::PointFinished;
    void PointFinished(float t) override;
    /// Jumps straight to lighting scene `i`: its sky at "_Blend" 0 and its intensity at
    /// once. An `i` without a sky is logged and changes nothing.
    void SetLight(int i);

    static void Reflect(TypeBuilder<ReactionLight>& type);

private:
    Routine ChangeLight();
    void ShowSky(int index);
    void SetBlend(float blend);
    void SetHotSpots(bool active);
    /// True when lighting scene `index` has a sky; otherwise logs why `what` is skipped.
    bool HasSky(int index, const char* what) const;
    /// True when lighting scene `index` has a light value; otherwise logs it.
    bool HasLightValue(int index) const;
};
