/*
 * Computes a camera's matrices and uses them to convert between world, viewport and pixel
 * coordinates, and ties the camera to the render service. Matrices are not cached: each call
 * derives them from the transform, the public fields and the target size, unless an override is
 * set. Every conversion goes through worldToCameraMatrix() and projectionMatrix(), so an override
 * affects them all. Enabling adds the camera to the running runtime's service, while disabling and
 * destruction remove it through service_.
 */
#include "platform/render/Camera.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderService.h"

namespace {
float Sign(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

// Null stands for both no runtime and no render service; the static getters turn it into a null
// camera or an empty list.
RenderService* ServiceOfCurrentRuntime() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<RenderService>() : nullptr;
}
}  // namespace

// Covers a camera destroyed while service_ is still set, so that it is taken out of the service
// before its memory goes.
Camera::~Camera() {
    if (service_) service_->Remove(*this);
}

int Camera::pixelWidth() const {
    const RenderTexture* target = targetTexture.get();
    return target ? target->width() : Screen::width();
}

int Camera::pixelHeight() const {
    const RenderTexture* target = targetTexture.get();
    return target ? target->height() : Screen::height();
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    // A target without height gives 1 instead of a division by zero; 1920 by 1080 gives about
    // 1.78.
    int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (worldToCamera_) return *worldToCamera_;
    // The pose is built with unit scale so that a scaled object does not stretch the view. The z
    // flip comes after the inverse: a point 10 units ahead has z = 10 in the camera's own space
    // and z = −10 in view space.
    const Matrix4x4 pose = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    if (orthographic) {
        // orthographicSize 5 with aspect 2 gives a half width of 10, a view 20 units wide and 10
        // high.
        const float halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    Matrix4x4 projection = projectionMatrix();
    // The far corner of the clip volume on the side the plane's normal points to, in view space.
    // Scaling the plane to a dot product of 2 with it keeps the far bound useful: row 3 gives 1 at
    // this corner, so row 3 minus the new row 2 is 2·1 − 2 = 0, and the far plane passes through
    // the corner.
    const Vector4 corner = projection.inverse() * Vector4{Sign(clipPlane.x), Sign(clipPlane.y), 1.0f, 1.0f};
    const Vector4 scaled = clipPlane * (2.0f / Vector4::Dot(clipPlane, corner));
    // Row 2 becomes the scaled plane minus row 3.
    projection[2] = scaled.x - projection[3];
    projection[6] = scaled.y - projection[7];
    projection[10] = scaled.z - projection[11];
    projection[14] = scaled.w - projection[15];
    return projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    // With a perspective projection w is 0 for a point level with the camera, where the division
    // has no result; the view's centre is returned instead.
    if (clip.w == 0.0f) return {0.5f, 0.5f, -view.z};
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // The view-space point on the ray through (x, y) at distance z along the view axis.
    const Matrix4x4 inverseProjection = projectionMatrix().inverse();
    const Vector3 onFar = inverseProjection.MultiplyPoint({viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, 1.0f});
    const Vector3 onNear = inverseProjection.MultiplyPoint({viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, -1.0f});
    const Vector3 along = onFar - onNear;
    // View space looks down −z, so distance d lies at z = −d. Interpolating between the near and
    // far points serves perspective and orthographic views alike: with planes at 0.3 and 1000,
    // distance 0.3 gives t = 0 and distance 1000 gives t = 1.
    const float t = along.z != 0.0f ? (-viewport.z - onNear.z) / along.z : 0.0f;
    return cameraToWorldMatrix().MultiplyPoint3x4(onNear + along * t);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
                                 screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // One inverse of the combined matrix takes both clip depths, −1 and 1, straight to world
    // space.
    const Matrix4x4 clipToWorld = worldToClip().inverse();
    const float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    const Vector3 nearPoint = clipToWorld.MultiplyPoint({x, y, -1.0f});
    const Vector3 farPoint = clipToWorld.MultiplyPoint({x, y, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0});
}

void Camera::Render() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        Log::Warning("Camera.Render: no runtime is running");
        return;
    }
    runtime->Service<RenderService>().RenderCamera(*this);
}

void Camera::CopyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    depth = other.depth;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    cullingMask = other.cullingMask;
    targetTexture = other.targetTexture;
    stereoTargetEye = other.stereoTargetEye;
    // The overrides are copied as optionals, so one that is unset in `other` is cleared here too.
    // service_ is left out: registration belongs to each camera.
    aspect_ = other.aspect_;
    worldToCamera_ = other.worldToCamera_;
    projection_ = other.projection_;
    transform().SetPositionAndRotation(other.transform().position(), other.transform().rotation());
    sceneObject().layer = other.sceneObject().layer;
}

Camera* Camera::main() {
    RenderService* service = ServiceOfCurrentRuntime();
    return service ? service->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderService* service = ServiceOfCurrentRuntime();
    return service ? service->cameras() : std::vector<Camera*>{};
}

Camera* Camera::current() {
    RenderService* service = ServiceOfCurrentRuntime();
    return service ? service->currentCamera() : nullptr;
}

void Camera::OnEnable() {
    if (Runtime* runtime = Runtime::Current()) runtime->Service<RenderService>().Add(*this);
}

void Camera::OnDisable() {
    if (service_) service_->Remove(*this);
}

// aspect is registered through its accessors, unlike the plain fields: reading gives the derived
// ratio, but writing fixes it until ResetAspect().
void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetTexture", &Camera::targetTexture)
        .field("stereoTargetEye", &Camera::stereoTargetEye)
        .property("aspect", &Camera::aspect, &Camera::SetAspect)
        .method("Render", &Camera::Render);
}
