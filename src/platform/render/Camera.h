#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderTexture.h"

class RenderService;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
/// Which eyes of a head-mounted display a camera renders for (None: a plain camera).
enum class StereoTargetEyeMask { None = 0, Left = 1, Right = 2, Both = 3 };

/// A view of the scene. Enabled cameras on active objects render every frame in the
/// order of `depth` (lowest first), into `targetTexture` or the screen; any camera
/// renders once more, at once, on Render().
///
/// Matrix conventions: the camera looks along its transform's +z (the engine's
/// left-handed forward). worldToCameraMatrix maps the world into a right-handed view
/// space looking down −z, as the GL projections expect: the inverse of the camera's
/// position and rotation (without scale), followed by a flip of z. Both matrices can be
/// set explicitly; they then stay until reset.
class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height in world units
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    int cullingMask = -1;  ///< bit n set: objects in layer n are drawn
    Ref<RenderTexture> targetTexture;
    StereoTargetEyeMask stereoTargetEye = StereoTargetEyeMask::Both;

    /// The target's size: the target texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height: the set value, else the target's.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix) { worldToCamera_ = matrix; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix) { projection_ = matrix; }
    void ResetProjectionMatrix() { projection_.reset(); }
    /// The projection with its near plane replaced by `clipPlane` (a plane in view space,
    /// (normal, distance)), so that what lies behind the plane is clipped.
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    /// x and y from 0 (left, bottom) to 1 (right, top) across the view; z is the distance
    /// in front of the camera along its forward axis (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// As WorldToViewportPoint, x and y in pixels of the target.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The world point at viewport (x, y) and distance z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// The ray from the near plane through viewport (x, y); z is ignored.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// Renders this camera now, enabled or not (nested inside another camera's render,
    /// too, up to RenderService::kMaxRenderDepth levels).
    void Render();
    /// Takes over every setting of `other`, its custom matrices included, and also its
    /// world position, rotation and layer.
    void CopyFrom(const Camera& other);

    /// The first enabled camera tagged "MainCamera" on an active object; nullptr for none.
    static Camera* main();
    /// Every enabled camera on an active object.
    static std::vector<Camera*> allCameras();
    /// The camera rendering at this moment; nullptr outside rendering.
    static Camera* current();

    static void Reflect(TypeBuilder<Camera>& type);

protected:
    bool RunInEditMode() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    Matrix4x4 worldToClip() const { return projectionMatrix() * worldToCameraMatrix(); }

    std::optional<float> aspect_;
    std::optional<Matrix4x4> worldToCamera_;
    std::optional<Matrix4x4> projection_;
    RenderService* service_ = nullptr;
};
