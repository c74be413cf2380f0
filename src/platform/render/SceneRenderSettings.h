#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

/// The rendering settings a scene brings: when it is created it makes its sky material
/// and ambient light the current RenderSettings.
class SceneRenderSettings : public Component {
public:
    Ref<Material> skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;

    void Apply();

    static void Reflect(TypeBuilder<SceneRenderSettings>& type);

protected:
    bool RunInEditMode() const override { return true; }
    void Awake() override { Apply(); }
};
