#pragma once
#include <cmath>
#include <string>

#include "camera/CameraTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Screen.h"
#include "platform/input/InputService.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/settings/Settings.h"
#include "support/TestWorld.h"

/// A test world with the engine's and the camera types registered, scripted input, a
/// fresh in-memory settings store and the default screen.
class CameraWorld : public TestWorld {
public:
    CameraWorld() : input_(runtime().Service<InputService>().Use<ScriptedInput>()) {
        RegisterPlatformTypes();
        RegisterCameraTypes();
        Settings::SetCurrent(nullptr);
        Screen::SetSize(1920, 1080);
    }
    ~CameraWorld() { Screen::SetSize(1920, 1080); }

    ScriptedInput& input() { return input_; }

    /// A camera object under `parent` (when given), rendering for `eyes`.
    Camera& camera(const std::string& name, Transform* parent = nullptr,
                   StereoTargetEyeMask eyes = StereoTargetEyeMask::Both) {
        SceneObject& object = create(name);
        if (parent) object.transform().SetParent(parent, false);
        Camera& made = object.AddComponent<Camera>();
        made.stereoTargetEye = eyes;
        return made;
    }

private:
    ScriptedInput& input_;
};

/// Rotations compare by the directions they give the forward and up axes.
inline void ExpectAxes(const Quaternion& rotation, const Vector3& forward, const Vector3& up, float tolerance = 1e-4f) {
    const Vector3 f = rotation * Vector3::forward();
    const Vector3 u = rotation * Vector3::up();
    EXPECT_NEAR(f.x, forward.x, tolerance) << "forward";
    EXPECT_NEAR(f.y, forward.y, tolerance) << "forward";
    EXPECT_NEAR(f.z, forward.z, tolerance) << "forward";
    EXPECT_NEAR(u.x, up.x, tolerance) << "up";
    EXPECT_NEAR(u.y, up.y, tolerance) << "up";
    EXPECT_NEAR(u.z, up.z, tolerance) << "up";
}

inline void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline bool IsIdentity(const Quaternion& q) {
    return std::fabs(std::fabs(q.w) - 1.0f) < 1e-5f;
}

inline float Radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }
