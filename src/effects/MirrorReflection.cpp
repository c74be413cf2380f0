/*
 * Renders the scene as seen in a flat mirror into a texture and hands it to the mirror's
 * materials. OnWillRenderObject runs the steps for the current camera: obtain the texture and a
 * helper camera, copy the viewer's settings, aim, render, hand over. Aiming sets the mirrored view
 * before the projection, because the clip plane is measured in that view. Helper cameras are kept
 * in a table by the viewer's instance id. The nesting flag, culling direction and pixel light
 * count are shared with other code and restored on leaving; OnDisable drops texture and cameras,
 * and the next rendering makes them anew.
 */
#include "effects/MirrorReflection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/FlareLayer.h"
#include "platform/render/GL.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skybox.h"

// One flag for every mirror: a helper camera that meets a mirror while rendering gets an immediate
// return, so reflections do not nest.
bool MirrorReflection::s_InsideRendering = false;

namespace {
/// Runs its action when the scope ends, however it ends.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    // A copy would run the action a second time.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F action_;
};
}  // namespace

void MirrorReflection::OnWillRenderObject() {
    Renderer* mirror = GetComponent<Renderer>();
    if (!enabled() || !mirror || !mirror->sharedMaterial() || !mirror->enabled()) return;
    Camera* cam = Camera::current();
    if (!cam) return;
    // Stands before the restore guard is built. A nested call that got as far as the guard would
    // clear the outer call's flag on leaving.
    if (s_InsideRendering) return;
    s_InsideRendering = true;

    // Taken once, so the restore matches what was changed even if the field is altered during the
    // rendering.
    const bool lightsOff = m_DisablePixelLights;
    const int oldPixelLightCount = QualitySettings::pixelLightCount();
    const bool cullingWasInverted = GL::invertCulling();
    // Restored however the reflection ends: the flag is shared by every mirror.
    const ScopeExit restore([&] {
        GL::SetInvertCulling(cullingWasInverted);
        if (lightsOff) QualitySettings::SetPixelLightCount(oldPixelLightCount);
        s_InsideRendering = false;
    });

    Camera* reflectionCamera = nullptr;
    CreateMirrorObjects(*cam, reflectionCamera);
    // No helper camera exists for an object outside a scene; the guard above resets the flag on
    // this return too.
    if (!reflectionCamera) return;

    const Vector3 pos = transform().position();
    const Vector3 normal = transform().up();
    if (lightsOff) QualitySettings::SetPixelLightCount(0);
    UpdateCameraModes(*cam, reflectionCamera);
    const Vector3 newpos = AimThroughMirror(*cam, *reflectionCamera, pos, normal);
    RenderMirrored(*cam, *reflectionCamera, newpos, cullingWasInverted);
    HandOverToMaterials(*mirror, *cam);
}

Vector3 MirrorReflection::AimThroughMirror(const Camera& cam, Camera& reflectionCamera, const Vector3& pos,
                                           const Vector3& normal) const {
    // The plane holds the points p with normal · p + d = 0 and lies m_ClipPlaneOffset in front of
    // pos along the normal. For a mirror at height 0 facing up with offset 0.1, d is −0.1.
    const float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
    const Vector4 plane{normal.x, normal.y, normal.z, d};
    Matrix4x4 reflection = Matrix4x4::zero();
    CalculateReflectionMatrix(reflection, plane);
    const Vector3 newpos = reflection.MultiplyPoint(cam.transform().position());
    // Read from the right: a world point is mirrored first and then seen through the viewer's own
    // view.
    reflectionCamera.SetWorldToCameraMatrix(cam.worldToCameraMatrix() * reflection);

    // Reads the view matrix back from the helper camera, so it must follow the line that sets it.
    // The projection starts from the viewer's and only its depth row is changed.
    const Vector4 clipPlane = CameraSpacePlane(reflectionCamera, pos, normal, 1.0f);
    Matrix4x4 projection = cam.projectionMatrix();
    CalculateObliqueMatrix(projection, clipPlane);
    reflectionCamera.SetProjectionMatrix(projection);

    // The excluded layers stay out even when m_ReflectLayers includes them.
    reflectionCamera.cullingMask = m_ReflectLayers & ~kNeverReflectedLayers;
    reflectionCamera.targetTexture = m_ReflectionTexture;
    return newpos;
}

void MirrorReflection::RenderMirrored(const Camera& cam, Camera& reflectionCamera, const Vector3& newpos,
                                      bool cullingWasInverted) {
    // The mirrored view turns every face around.
    GL::SetInvertCulling(true);
    Transform& pose = reflectionCamera.transform();
    const Vector3 oldpos = cam.transform().position();
    pose.SetPosition(newpos);
    const Vector3 euler = cam.transform().eulerAngles();
    pose.SetEulerAngles({0.0f, euler.y, euler.z});
    reflectionCamera.Render();
    pose.SetPosition(oldpos);
    // Put back right after the rendering; the caller's guard does the same again for the case that
    // Render throws.
    GL::SetInvertCulling(cullingWasInverted);
}

void MirrorReflection::HandOverToMaterials(const Renderer& mirror, const Camera& cam) const {
    const std::vector<Ref<Material>>& materials = mirror.sharedMaterials();
    for (const Ref<Material>& slot : materials)
        if (Material* material = slot.get(); material && material->HasProperty("_ReflectionTex"))
            material->SetTexture("_ReflectionTex", m_ReflectionTexture.get());

    // Maps clip space −1…1 to texture space 0…1.
    const Matrix4x4 scaleOffset = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    const Vector3 s = transform().lossyScale();
    // Takes the world scale out of the object's matrix: on an unrotated object of scale 2, the
    // factor 1/2 brings the axes back to length 1.
    Matrix4x4 mtx = transform().localToWorldMatrix() * Matrix4x4::Scale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
    // Applied from the right: object to world, world to the viewer's view, then to clip space and
    // on to texture space. The viewer's matrices are used, not the helper's, because the texture
    // is looked up where the viewer sees the mirror.
    mtx = scaleOffset * cam.projectionMatrix() * cam.worldToCameraMatrix() * mtx;
    for (const Ref<Material>& slot : materials)
        if (Material* material = slot.get()) material->SetMatrix("_ProjMatrix", mtx);
}

void MirrorReflection::OnDisable() {
    if (RenderTexture* texture = m_ReflectionTexture.get()) Object::DestroyImmediate(texture);
    m_ReflectionTexture.reset();
    // The whole scene object is destroyed, so its sky and flare components go with the camera.
    for (auto& [sourceId, record] : m_ReflectionCameras)
        if (Camera* camera = record.camera.get()) Object::DestroyImmediate(&camera->sceneObject());
    m_ReflectionCameras.clear();
}

void MirrorReflection::CreateMirrorObjects(Camera& currentCamera, Camera*& reflectionCamera) {
    reflectionCamera = nullptr;
    RecreateTextureIfNeeded();
    DestroyCamerasOfVanishedSources();

    auto found = m_ReflectionCameras.find(currentCamera.GetInstanceID());
    // An entry whose camera was destroyed elsewhere does not count; a new camera is made and its
    // record overwrites the old one.
    if (found != m_ReflectionCameras.end() && found->second.camera) {
        reflectionCamera = found->second.camera.get();
        return;
    }
    reflectionCamera = CreateReflectionCamera(currentCamera);
    if (!reflectionCamera) return;
    m_ReflectionCameras[currentCamera.GetInstanceID()] =
        ReflectionCameraRecord{Ref<Camera>(currentCamera), Ref<Camera>(reflectionCamera), HideFlags::HideAndDontSave};
}

void MirrorReflection::RecreateTextureIfNeeded() {
    // Kept as long as it exists and the size is unchanged; going from 256 to 512 replaces it at
    // the next rendering.
    if (m_ReflectionTexture && m_OldReflectionTextureSize == m_TextureSize) return;
    if (RenderTexture* old = m_ReflectionTexture.get()) Object::DestroyImmediate(old);
    RenderTexture& texture = AssetStore::Global().Create<RenderTexture>(m_TextureSize, m_TextureSize, 16);
    texture.SetName("__MirrorReflection" + std::to_string(GetInstanceID()));
    texture.isPowerOfTwo = true;
    texture.hideFlags = HideFlags::DontSave;
    m_ReflectionTexture = &texture;
    m_OldReflectionTextureSize = m_TextureSize;
}

Camera* MirrorReflection::CreateReflectionCamera(const Camera& currentCamera) {
    Scene* scene = sceneObject().scene();
    if (!scene) return nullptr;
    // The unique_ptr owns the object until Adopt takes it, so an exception on the way frees it.
    // Moving the pointer leaves the object where it is, which keeps the camera reference valid for
    // the return.
    auto object = std::make_unique<SceneObject>("Mirror Refl Camera id" + std::to_string(GetInstanceID()) + " for " +
                                                std::to_string(currentCamera.GetInstanceID()));
    Camera& camera = object->AddComponent<Camera>();
    object->AddComponent<Skybox>();
    // Built before it joins the scene, so it never takes part in a frame: it draws only
    // when the mirror tells it to.
    camera.SetEnabled(false);
    object->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    object->AddComponent<FlareLayer>();
    scene->Adopt(std::move(object));
    return &camera;
}

// A vanished viewer's entry would not be looked up again, so its helper camera would otherwise
// stay until OnDisable.
void MirrorReflection::DestroyCamerasOfVanishedSources() {
    std::erase_if(m_ReflectionCameras, [](const auto& entry) {
        const ReflectionCameraRecord& record = entry.second;
        if (record.source) return false;
        if (Camera* orphan = record.camera.get()) Object::DestroyImmediate(&orphan->sceneObject());
        return true;
    });
}

void MirrorReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (!dest) return;
    dest->clearFlags = src.clearFlags;
    dest->backgroundColor = src.backgroundColor;
    if (src.clearFlags == CameraClearFlags::Skybox) {
        const Skybox* sky = src.GetComponent<Skybox>();
        if (Skybox* mysky = dest->GetComponent<Skybox>()) {
            // A viewer without a sky material switches the helper's sky off, so a material copied
            // earlier is not drawn.
            if (!sky || !sky->material) {
                mysky->SetEnabled(false);
            } else {
                mysky->SetEnabled(true);
                mysky->material = sky->material;
            }
        }
    }
    dest->farClipPlane = src.farClipPlane;
    dest->nearClipPlane = src.nearClipPlane;
    dest->orthographic = src.orthographic;
    dest->fieldOfView = src.fieldOfView;
    dest->SetAspect(src.aspect());
    dest->orthographicSize = src.orthographicSize;
}

// Gives the plane in the camera's space as (normal, w), where w makes the equation zero at the
// shifted point. With cpos (0, 0, −5) and cnormal (0, 0, −1), w is −5. MultiplyVector leaves out
// the translation, as a direction needs.
Vector4 MirrorReflection::CameraSpacePlane(const Camera& cam, const Vector3& pos, const Vector3& normal,
                                           float sideSign) const {
    const Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const Matrix4x4 m = cam.worldToCameraMatrix();
    const Vector3 cpos = m.MultiplyPoint(offsetPos);
    const Vector3 cnormal = m.MultiplyVector(normal).normalized() * sideSign;
    return {cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal)};
}

// Elements are stored by column, so index 13 is row 1 of the translation. The plane's normal must
// have length 1. For plane (0, 1, 0, −0.1), element 5 is −1 and element 13 is 0.2, so a camera at
// height 2 goes to −2 + 0.2 = −1.8.
void MirrorReflection::CalculateReflectionMatrix(Matrix4x4& reflectionMat, const Vector4& plane) {
    reflectionMat[0] = 1.0f - 2.0f * plane[0] * plane[0];
    reflectionMat[4] = -2.0f * plane[0] * plane[1];
    reflectionMat[8] = -2.0f * plane[0] * plane[2];
    reflectionMat[12] = -2.0f * plane[3] * plane[0];

    reflectionMat[1] = -2.0f * plane[1] * plane[0];
    reflectionMat[5] = 1.0f - 2.0f * plane[1] * plane[1];
    reflectionMat[9] = -2.0f * plane[1] * plane[2];
    reflectionMat[13] = -2.0f * plane[3] * plane[1];

    reflectionMat[2] = -2.0f * plane[2] * plane[0];
    reflectionMat[6] = -2.0f * plane[2] * plane[1];
    reflectionMat[10] = 1.0f - 2.0f * plane[2] * plane[2];
    reflectionMat[14] = -2.0f * plane[3] * plane[2];

    reflectionMat[3] = 0.0f;
    reflectionMat[7] = 0.0f;
    reflectionMat[11] = 0.0f;
    reflectionMat[15] = 1.0f;
}

void MirrorReflection::CalculateObliqueMatrix(Matrix4x4& projection, const Vector4& clipPlane) {
    // The view-space point that projects to the far corner on the plane's side, with clip z and w
    // both 1.
    const Vector4 q = projection.inverse() * Vector4{sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f};
    // Scaled so that c · q = 2. Depth at q is then 2 − 1 = 1, still on the far plane, while points
    // on the clip plane get z = −w and so lie on the near plane.
    const Vector4 c = clipPlane * (2.0f / Vector4::Dot(clipPlane, q));
    // Row 2 becomes c minus row 3.
    projection[2] = c.x - projection[3];
    projection[6] = c.y - projection[7];
    projection[10] = c.z - projection[11];
    projection[14] = c.w - projection[15];
}

// Zero stays 0, so a plane with no sideways tilt uses the middle of the far plane instead of a
// corner.
float MirrorReflection::sgn(float a) {
    if (a > 0.0f) return 1.0f;
    if (a < 0.0f) return -1.0f;
    return 0.0f;
}

void MirrorReflection::Reflect(TypeBuilder<MirrorReflection>& type) {
    type.field("m_DisablePixelLights", &MirrorReflection::m_DisablePixelLights)
        .field("m_TextureSize", &MirrorReflection::m_TextureSize)
        .field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset)
        .field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers)
        .privateField("m_ReflectionTexture", &MirrorReflection::m_ReflectionTexture)
        .privateField("m_OldReflectionTextureSize", &MirrorReflection::m_OldReflectionTextureSize)
        .staticField("s_InsideRendering", &MirrorReflection::s_InsideRendering, false);
}
