/*
 * Moves a blend value toward its target in fixed steps, once per frame, and writes it to the sky
 * material, which is looked up again each time so that a replaced sky is picked up.
 */
#include "tour/SkyboxSwitch.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

void SkyboxSwitch::Update() {
    StepTowardTarget();
    if (Material* sky = RenderSettings::skybox()) sky->SetFloat("_Blend", current_skyboxvalue);
}

void SkyboxSwitch::StepTowardTarget() {
    const float difference = BlendValue - current_skyboxvalue;
    // The clamp stops overshoot: from 0.95 toward 1 with a step of 0.1 the result is 1, not 1.05.
    if (difference > 0.0f) current_skyboxvalue = std::min(current_skyboxvalue + BlendSpeed, BlendValue);
    else if (difference < 0.0f) current_skyboxvalue = std::max(current_skyboxvalue - BlendSpeed, BlendValue);
}

void SkyboxSwitch::Reflect(TypeBuilder<SkyboxSwitch>& type) {
    type.field("BlendValue", &SkyboxSwitch::BlendValue)
        .field("BlendSpeed", &SkyboxSwitch::BlendSpeed)
        .privateField("current_skyboxvalue", &SkyboxSwitch::current_skyboxvalue);
}
