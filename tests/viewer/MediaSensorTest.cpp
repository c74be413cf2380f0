#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/input/DeviceAttitude.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/math/Mathf.h"
#include "support/TestWorld.h"
#include "viewer/SdlSensorAttitude.h"
#include "viewer/SdlSensorGyro.h"

namespace {

constexpr float kG = SdlSensorAttitude::kStandardGravity;

/// Degrees of yaw (to the right) and pitch (up) of where a rotation looks.
struct Look {
    float yaw, pitch;
};

Look LookOf(const Quaternion& view) {
    const Vector3 forward = view * Vector3::forward();
    return {std::atan2(forward.x, forward.z) * Mathf::Rad2Deg,
            std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * Mathf::Rad2Deg};
}

/// Holds `rates` for `seconds`, read in steps of 1/200 s as a sensor delivers them.
void Hold(SdlSensorAttitude& attitude, const Vector3& rates, double seconds) {
    const int steps = static_cast<int>(std::lround(seconds * 200));
    for (int i = 0; i < steps; ++i) attitude.Rotate(rates, 1.0 / 200);
}

TEST(MediaSensorAttitude, TurnsTheViewTheWayThePhoneTurns) {
    // The phone in landscape: its x axis points up the screen, its y axis to the left,
    // its z axis toward the user.
    const float rate = 0.5f;  // rad/s, for one second
    const float degrees = rate * Mathf::Rad2Deg;
    struct Case {
        const char* turn;
        Vector3 rates;
        Look look;
        float rollDegrees;  // where the camera's up tips to the right
    };
    const Case cases[] = {
        {"to the left, about the vertical", {rate, 0, 0}, {-degrees, 0}, 0},
        {"to the right", {-rate, 0, 0}, {degrees, 0}, 0},
        {"top edge toward the user: looks up", {0, -rate, 0}, {0, degrees}, 0},
        {"top edge away: looks down", {0, rate, 0}, {0, -degrees}, 0},
        {"clockwise in the hands: the picture's up tips right", {0, 0, -rate}, {0, 0}, degrees},
    };
    for (const Case& c : cases) {
        SdlSensorAttitude attitude;
        Hold(attitude, c.rates, 1.0);
        const Look look = LookOf(attitude.view());
        EXPECT_NEAR(look.yaw, c.look.yaw, 0.05f) << c.turn;
        EXPECT_NEAR(look.pitch, c.look.pitch, 0.05f) << c.turn;
        const Vector3 up = attitude.view() * Vector3::up();
        EXPECT_NEAR(std::asin(std::clamp(up.x, -1.0f, 1.0f)) * Mathf::Rad2Deg, c.rollDegrees, 0.05f) << c.turn;
        EXPECT_LT(Quaternion::Angle(DeviceAttitude::ToViewRotation(attitude.attitude()), attitude.view()), 0.01f)
            << c.turn << ": the attitude turns back into the same view";
    }
}

TEST(MediaSensorAttitude, GravitySetsTheTiltAtOnceThenPullsDriftBackSlowly) {
    SdlSensorAttitude attitude;
    // Looking 30 degrees up: gravity's reaction leans out of the back (the phone's -z).
    const float tilt = 30 * Mathf::Deg2Rad;
    const Vector3 lookingUp{kG * std::cos(tilt), 0, -kG * std::sin(tilt)};
    attitude.Gravity(lookingUp, 0);
    EXPECT_NEAR(LookOf(attitude.view()).pitch, 30, 0.05f) << "the first reading levels at once";

    // The gyroscope drifts the view 10 degrees down while the phone stays still.
    Hold(attitude, {0, 10 * Mathf::Deg2Rad, 0}, 1.0);
    EXPECT_NEAR(LookOf(attitude.view()).pitch, 20, 0.1f);
    attitude.Gravity(lookingUp, 0.1);
    const float afterOne = LookOf(attitude.view()).pitch;
    EXPECT_GT(afterOne, 20.5f) << "pulled toward gravity";
    EXPECT_LT(afterOne, 29.0f) << "but only by a share per reading";

    attitude.Gravity(3.0f * lookingUp, 0.1);  // shaken: not a reading of up
    EXPECT_FLOAT_EQ(LookOf(attitude.view()).pitch, afterOne);
    for (int i = 0; i < 100; ++i) attitude.Gravity(lookingUp, 0.05);
    EXPECT_NEAR(LookOf(attitude.view()).pitch, 30, 0.1f);

}

TEST(MediaSensorAttitude, GravityLeavesTheHeadingAlone) {
    SdlSensorAttitude attitude;
    const Vector3 level{kG, 0, 0};
    attitude.Gravity(level, 0);
    Hold(attitude, {0.5f, 0, 0}, 1.0);
    Hold(attitude, {0, 0.1f, 0}, 1.0);  // a drift down on top
    for (int i = 0; i < 100; ++i) attitude.Gravity(level, 0.05);
    const Look look = LookOf(attitude.view());
    EXPECT_NEAR(look.pitch, 0, 0.1f);
    EXPECT_NEAR(look.yaw, -0.5f * Mathf::Rad2Deg, 0.1f) << "the turn to the left stays";
}

TEST(MediaSensorGyro, ReadingsReachTheGyroscopeOfTheEngine) {
    TestWorld world;
    DeviceInput& device = world.runtime().Service<InputService>().Use<DeviceInput>();
    Input::gyro().SetEnabled(true);
    SdlSensorGyro gyro(device);

    const Vector3 left{0.5f, 0, 0};
    uint64_t time = 5'000'000;
    gyro.Reading(SdlSensorGyro::Sensor::Gyroscope, left, time);  // the first reading only starts the clock
    world.step();
    EXPECT_NEAR(LookOf(DeviceAttitude::ToViewRotation(Input::gyro().attitude())).yaw, 0, 0.01f);

    for (int i = 0; i < 100; ++i) gyro.Reading(SdlSensorGyro::Sensor::Gyroscope, left, time += 10'000);
    world.step();
    const float oneSecond = -0.5f * Mathf::Rad2Deg;
    EXPECT_NEAR(LookOf(DeviceAttitude::ToViewRotation(Input::gyro().attitude())).yaw, oneSecond, 0.05f);

    // After a pause of the app the gap is not turned through.
    gyro.Reading(SdlSensorGyro::Sensor::Gyroscope, left, time += 3'000'000);
    gyro.Reading(SdlSensorGyro::Sensor::Gyroscope, {0, 0, 0}, time += 10'000);
    world.step();
    EXPECT_NEAR(LookOf(DeviceAttitude::ToViewRotation(Input::gyro().attitude())).yaw, oneSecond, 0.05f);

    // The accelerometer levels the view; it shows with the next gyroscope reading.
    gyro.Reading(SdlSensorGyro::Sensor::Accelerometer, {kG * std::cos(0.5f), 0, -kG * std::sin(0.5f)}, time);
    gyro.Reading(SdlSensorGyro::Sensor::Gyroscope, {0, 0, 0}, time += 10'000);
    world.step();
    EXPECT_NEAR(LookOf(DeviceAttitude::ToViewRotation(Input::gyro().attitude())).pitch, 0.5f * Mathf::Rad2Deg, 0.05f);
}

}  // namespace
