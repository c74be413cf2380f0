#pragma once
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/HideFlags.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/WillRenderObjectHandler.h"

class Renderer;

/// Makes a flat object a mirror. Whenever a camera is about to draw the object, the scene
/// is rendered once more from that camera's mirror image into a texture, with everything
/// behind the mirror plane clipped away (an oblique near plane), and the texture
/// ("_ReflectionTex", on the materials that have it) and the projection into it
/// ("_ProjMatrix", on every material) go to the mirror's materials. The mirror plane
/// passes through the object's world position with the object's up axis as its normal.
///
/// Matrices are for column vectors (M·p), camera space looks down −z, clip depth runs
/// from −1 to 1, and a single element index is row + 4·column.
///
/// Each rendering camera gets its own hidden reflection camera, made on first use and
/// named "Mirror Refl Camera id<mirror id> for <camera id>"; all of them draw into the
/// one texture "__MirrorReflection<mirror id>". Layer 4 is never reflected. While any
/// mirror renders its reflection, every mirror skips its own, so reflections are one
/// level deep. Works while the scene is edited too.
///
/// Scene objects have no hide or save flags, so the mirror keeps the flags of its
/// camera objects (hidden, not editable, not saved) on its own records; the texture
/// carries its flags (not saved, not unloaded) itself.
///
/// Beyond the plain rules:
/// - the reflection camera of a rendering camera that no longer exists is destroyed at
///   the next reflection instead of lingering until the mirror is disabled (the table is
///   keyed by instance id, which is never reused);
/// - empty material slots of the mirror are skipped;
/// - the shared state (the in-reflection flag, the pixel light count, face culling) is
///   restored however the reflection ends, so one failed render does not stop every
///   mirror for good.
class MirrorReflection : public Component, public WillRenderObjectHandler {
public:
    /// Render the reflection with no per-pixel lights.
    bool m_DisablePixelLights = true;
    /// Width and height of the reflection texture in pixels.
    int m_TextureSize = 256;
    /// How far the clipping plane sits along the mirror normal, in world units.
    float m_ClipPlaneOffset = 0.07f;
    /// What the reflection shows (layer 4 is always left out).
    LayerMask m_ReflectLayers{-1};

    /// Called by the engine for each camera about to draw the mirror: renders the
    /// reflection for that camera and hands it to the mirror's materials.
    void OnWillRenderObject() override;

    static void Reflect(TypeBuilder<MirrorReflection>& type);

protected:
    bool RunInEditMode() const override { return true; }
    /// Releases the texture and every reflection camera.
    void OnDisable() override;

private:
    struct ReflectionCameraRecord {
        Ref<Camera> source;
        Ref<Camera> camera;
        HideFlags hideFlags = HideFlags::HideAndDontSave;
    };

    static constexpr int kNeverReflectedLayers = 1 << 4;

    void CreateMirrorObjects(Camera& currentCamera, Camera*& reflectionCamera);
    void RecreateTextureIfNeeded();
    Camera* CreateReflectionCamera(const Camera& currentCamera);
    void DestroyCamerasOfVanishedSources();
    static void UpdateCameraModes(const Camera& src, Camera* dest);
    /// Sets the reflection camera's matrices, layers and target; gives back where it stands.
    Vector3 AimThroughMirror(const Camera& cam, Camera& reflectionCamera, const Vector3& pos,
                             const Vector3& normal) const;
    static void RenderMirrored(const Camera& cam, Camera& reflectionCamera, const Vector3& newpos,
                               bool cullingWasInverted);
    Vector4 CameraSpacePlane(const Camera& cam, const Vector3& pos, const Vector3& normal, float sideSign) const;
    static void CalculateReflectionMatrix(Matrix4x4& reflectionMat, const Vector4& plane);
    static void CalculateObliqueMatrix(Matrix4x4& projection, const Vector4& clipPlane);
    static float sgn(float a);
    void HandOverToMaterials(const Renderer& mirror, const Camera& cam) const;

    /// Rendering camera (by instance id) → its reflection camera.
    std::unordered_map<int, ReflectionCameraRecord> m_ReflectionCameras;
    Ref<RenderTexture> m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    static bool s_InsideRendering;
};
