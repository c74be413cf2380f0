#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Texture2D.h"

/// The baked lightmaps of the current runtime's scene: a renderer's lightmapIndex picks
/// one of them, and the renderer's lightmapScaleOffset places its lightmap coordinates in
/// it. A scene sets the list through a SceneRenderSettings component when it is created.
/// Without a runtime the list reads empty and setting it does nothing.
class LightmapSettings {
public:
    static std::vector<Ref<Texture2D>> lightmaps();
    static void SetLightmaps(std::vector<Ref<Texture2D>> lightmaps);
    /// The lightmap a renderer with that index uses; nullptr for a negative index, one
    /// past the list, or a lightmap that was destroyed.
    static Texture2D* Lightmap(int index);
};
