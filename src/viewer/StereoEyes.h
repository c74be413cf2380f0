#pragma once
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "viewer/ViewerProfile.h"

enum class Eye { Left = 0, Right = 1 };

/// The two eyes of the head-mounted picture for a window of a given size: each eye has
/// half the window, a camera moved sideways by half the lens distance, and a view cone
/// no wider than the lenses show nor than the camera's own (so that what the camera
/// culls lies outside both eyes too).
class StereoEyes {
public:
    StereoEyes(const ViewerProfile& profile, int windowWidth, int windowHeight);

    /// Whether a camera of that target-eye setting draws the eye.
    static bool Draws(StereoTargetEyeMask mask, Eye eye);

    /// Size in pixels of each eye's picture.
    int eyeWidth() const { return eyeWidth_; }
    int eyeHeight() const { return eyeHeight_; }

    Matrix4x4 WorldToEye(const Camera& camera, Eye eye) const;
    Vector3 EyePosition(const Camera& camera, Eye eye) const;
    Matrix4x4 Projection(const Camera& camera) const;
    /// Tangents of the half-angles (right, up) that each eye's picture covers.
    Vector2 TangentExtent(const Camera& camera) const;

    /// Size of the phone screen the window stands for, metres.
    Vector2 screenSize() const { return screen_; }
    /// The lens centre of an eye on the screen, metres from the bottom-left corner.
    Vector2 LensCentre(Eye eye) const;
    /// Where the eye's picture is sampled for a point of the screen (metres from the
    /// bottom-left corner): 0 … 1 across the picture, outside that range where the
    /// screen stays black.
    Vector2 PictureCoordinate(const Camera& camera, Eye eye, const Vector2& screenPoint) const;

    const ViewerProfile& profile() const { return profile_; }

private:
    static float SideOf(Eye eye) { return eye == Eye::Left ? -1.0f : 1.0f; }

    ViewerProfile profile_;
    int eyeWidth_;
    int eyeHeight_;
    Vector2 screen_;
};
