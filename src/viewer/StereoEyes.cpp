/*
 * Computes the geometry of a split-screen stereo picture in two stages. WorldToEye and Projection
 * give the matrices for drawing each eye's picture, and PictureCoordinate then finds which point
 * of that picture a spot on the screen shows. Both stages take their view cone from TangentExtent,
 * so a change there keeps drawing and sampling in step.
 */
#include "viewer/StereoEyes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

// Sizes are raised to at least 1 so that no division by zero occurs. A 1280x720 window gives eyes
// of 640x720 and, at a width of 0.110 m, a screen 0.061875 m high.
StereoEyes::StereoEyes(const ViewerProfile& profile, int windowWidth, int windowHeight)
    : profile_(profile),
      eyeWidth_(std::max(1, windowWidth / 2)),
      eyeHeight_(std::max(1, windowHeight)),
      screen_{profile.screenWidth,
              profile.screenWidth * static_cast<float>(std::max(1, windowHeight)) / std::max(1, windowWidth)} {}

bool StereoEyes::Draws(StereoTargetEyeMask mask, Eye eye) {
    const int bit = eye == Eye::Left ? static_cast<int>(StereoTargetEyeMask::Left)
                                     : static_cast<int>(StereoTargetEyeMask::Right);
    return (static_cast<int>(mask) & bit) != 0;
}

Matrix4x4 StereoEyes::WorldToEye(const Camera& camera, Eye eye) const {
    // View space has x to the right: the left eye sees the world moved to the right.
    const float half = profile_.interLensDistance * 0.5f;
    // The shift is applied after the camera's own matrix, hence along the view's x axis whichever
    // way the head is turned.
    return Matrix4x4::Translate({-SideOf(eye) * half, 0.0f, 0.0f}) * camera.worldToCameraMatrix();
}

Vector3 StereoEyes::EyePosition(const Camera& camera, Eye eye) const {
    return camera.cameraToWorldMatrix().MultiplyPoint3x4({SideOf(eye) * profile_.interLensDistance * 0.5f, 0, 0});
}

Vector2 StereoEyes::TangentExtent(const Camera& camera) const {
    const float lensLimit = std::tan(profile_.fieldOfViewLimit * Mathf::Deg2Rad);
    const float up = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Each axis is limited separately. With a 40 degree lens limit (tangent 0.839), a 90 degree
    // camera is cut from 1 to 0.839 vertically, while a 60 degree one keeps its 0.577.
    return {std::min(lensLimit, up * camera.aspect()), std::min(lensLimit, up)};
}

Matrix4x4 StereoEyes::Projection(const Camera& camera) const {
    // An orthographic camera has no view cone to narrow, so its own matrix is used.
    if (camera.orthographic) return camera.projectionMatrix();
    const Vector2 extent = TangentExtent(camera);
    const float n = camera.nearClipPlane, f = camera.farClipPlane;
    Matrix4x4 projection = Matrix4x4::zero();
    projection(0, 0) = 1.0f / extent.x;
    projection(1, 1) = 1.0f / extent.y;
    projection(2, 2) = -(f + n) / (f - n);
    projection(2, 3) = -2.0f * f * n / (f - n);
    // Puts -z into w, as the camera looks along negative z; after the divide, the near plane lands
    // at -1 and the far plane at 1.
    projection(3, 2) = -1.0f;
    return projection;
}

Vector2 StereoEyes::LensCentre(Eye eye) const {
    // With the default profile the centres lie at x = 0.02305 and 0.08695 m, both 0.035 m up.
    return {screen_.x * 0.5f + SideOf(eye) * profile_.interLensDistance * 0.5f, profile_.trayToLensDistance};
}

Vector2 StereoEyes::PictureCoordinate(const Camera& camera, Eye eye, const Vector2& screenPoint) const {
    const Vector2 centre = LensCentre(eye);
    const Vector2 tangent{(screenPoint.x - centre.x) / profile_.screenToLensDistance,
                          (screenPoint.y - centre.y) / profile_.screenToLensDistance};
    const Vector2 seen = profile_.Distort(tangent);
    const Vector2 extent = TangentExtent(camera);
    // Maps -extent to 0, the lens axis to 0.5 and +extent to 1.
    return {seen.x / extent.x * 0.5f + 0.5f, seen.y / extent.y * 0.5f + 0.5f};
}
