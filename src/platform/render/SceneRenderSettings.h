#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

/// The rendering settings a scene brings: when it is created it makes its sky material
/// and ambient light the current RenderSettings, and its baked lightmaps (by a renderer's
/// lightmap index; none when it lists none) the current LightmapSettings.
class SceneRenderSettings : public Component {
public:
    Ref<Material> skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    std::vector<Ref<Texture2D>> lightmaps;

    void Apply();

    static void Reflect(TypeBuilder<SceneRenderSettings>& type);

protected:
    bool RunInEditMode() const override { return true; }
    void Awake() override { Apply(); }
};
