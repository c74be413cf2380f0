#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class Material;

/// The scene-wide rendering settings: the sky material drawn behind everything by
/// cameras that clear with the sky, and the ambient light. One set for the process; a
/// scene sets them through a SceneRenderSettings component when it starts.
class RenderSettings {
public:
    /// The sky material, or nullptr when none is set (or it was destroyed).
    static Material* skybox();
    static void SetSkybox(Material* material);

    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);
};
