#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Cubemap;
class Material;
class PointManager;
class SceneObject;
template <class T>
class TypeBuilder;

/// A timed sky transition on a cubemap-blending material ("_TargetSkybox" at "_Blend" 0,
/// "_CurrentSkybox" at 1) while the tour pauses: the registry's hot spots go off and the
/// loading circles on, the material blends over to the given cubemap in TweenTime
/// seconds, holds it for WaitTime, blends back in TweenTime, and the hot spots come on
/// again. Unset references skip their steps; the transition still runs to its end.
///
/// Each transition has its own blend value and tweens, so transitions started one after
/// another run side by side on the same material.
class SkyboxBlending : public Component {
public:
    // Scene data.
    Ref<Material> material;
    /// Replaced by SetPointManager.
    Ref<PointManager> pointManager;
    Ref<SceneObject> LoadingCircle;
    Ref<SceneObject> LoadingCircleVR;

private:
    // Scene data (not public).
    float TweenTime = 2.0f;
    float WaitTime = 3.0f;

public:
    /// Starts a transition to `TargetTexture` and returns.
    void Tween(Ref<Cubemap> TargetTexture);
    void SetPointManager(Ref<PointManager> pm);

    static void Reflect(TypeBuilder<SkyboxBlending>& type);

private:
    Routine Tweening(Ref<Cubemap> TargetTexture);
    /// Starts the tween of a transition's blend value to `end` over TweenTime.
    void TweenBlend(const std::shared_ptr<float>& blend, const std::string& property, float end);
    void WriteBlend(float blend);
    void Pause(bool paused);

    /// Names each transition's blend for the tweening facility, which lets a newer tween
    /// of the same name take over.
    uint64_t transitionCount_ = 0;
};
