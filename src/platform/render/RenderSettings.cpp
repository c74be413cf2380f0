/*
 * Holds the sky material and ambient light in one process-wide state that the static accessors
 * read and write directly. Values are stored as given, without clamping.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Material.h"

namespace {
struct State {
    Ref<Material> skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
};
// The state is built on first use, so it is ready even for code that runs during static
// initialization.
State& Settings() {
    static State state;
    return state;
}
}  // namespace

Material* RenderSettings::skybox() { return Settings().skybox.get(); }
void RenderSettings::SetSkybox(Material* material) { Settings().skybox = Ref<Material>(material); }
Color RenderSettings::ambientLight() { return Settings().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& color) { Settings().ambientLight = color; }
float RenderSettings::ambientIntensity() { return Settings().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float intensity) { Settings().ambientIntensity = intensity; }
