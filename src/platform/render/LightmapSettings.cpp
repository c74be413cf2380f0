/*
 * Forwards each call to the render service of the current runtime and stores nothing here. The
 * runtime is looked up anew every time, so a change of runtime also changes the list seen.
 */
#include "platform/render/LightmapSettings.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderService.h"

std::vector<Ref<Texture2D>> LightmapSettings::lightmaps() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Service<RenderService>().lightmaps() : std::vector<Ref<Texture2D>>{};
}

void LightmapSettings::SetLightmaps(std::vector<Ref<Texture2D>> lightmaps) {
    if (Runtime* runtime = Runtime::Current()) runtime->Service<RenderService>().SetLightmaps(std::move(lightmaps));
}

Texture2D* LightmapSettings::Lightmap(int index) {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Service<RenderService>().Lightmap(index) : nullptr;
}
