#pragma once
#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

/// Eases the "_Blend" of the scene's current sky material toward BlendValue by at most
/// BlendSpeed per frame (per frame, not per second: 0.1 takes 10 frames from 0 to 1),
/// writing it every frame. Without a sky material nothing is written; the value still
/// steps.
class SkyboxSwitch : public Component {
public:
    // Scene data.
    /// Target blend, 0 to 1.
    float BlendValue = 0.0f;
    /// Largest change per frame.
    float BlendSpeed = 0.1f;

private:
    float current_skyboxvalue = 0.0f;

public:
    static void Reflect(TypeBuilder<SkyboxSwitch>& type);

protected:
    void Update() override;

private:
    void StepTowardTarget();
};
