/*
 * Pushes a scene's rendering fields into the global render and lightmap settings, and exposes
 * those fields and Apply by name.
 */
#include "platform/render/SceneRenderSettings.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/RenderSettings.h"

// Overwrites all four settings: an unset skybox is passed on as null, and an empty list replaces
// earlier lightmaps.
void SceneRenderSettings::Apply() {
    RenderSettings::SetSkybox(skybox.get());
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetAmbientIntensity(ambientIntensity);
    LightmapSettings::SetLightmaps(lightmaps);
}

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& type) {
    type.field("skybox", &SceneRenderSettings::skybox)
        .field("ambientLight", &SceneRenderSettings::ambientLight)
        .field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
        .field("lightmaps", &SceneRenderSettings::lightmaps)
        .method("Apply", &SceneRenderSettings::Apply);
}
