#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/math/Vector3.h"
#include "viewer/SdlSensorAttitude.h"

class DeviceInput;
struct _SDL_Sensor;
union SDL_Event;

/// The phone's gyroscope through SDL's sensors: every reading of the gyroscope (and of
/// the accelerometer, when there is one) moves the attitude on, and each new attitude
/// goes to the device input as the gyroscope's. Readings are taken from the event stream
/// as SDL delivers them, so none is lost between frames; their own timestamps time the
/// integration. Where a reading follows the previous one after more than kMaxGapSeconds
/// (the app was paused) the gap is not integrated.
///
/// With a gyroscope present it drives the attitude; the desktop stand-in of SdlInput
/// (right-button drag, arrow keys) then only moves it until the next reading.
class SdlSensorGyro {
public:
    enum class Sensor { Gyroscope, Accelerometer };
    static constexpr double kMaxGapSeconds = 0.5;

    /// Feeds `device` from readings handed to Reading (no SDL sensor behind it).
    explicit SdlSensorGyro(DeviceInput& device);
    /// Opens the first gyroscope and the first accelerometer and feeds `device` from
    /// them; nullptr when there is no gyroscope.
    static std::unique_ptr<SdlSensorGyro> Open(DeviceInput& device);
    ~SdlSensorGyro();
    SdlSensorGyro(const SdlSensorGyro&) = delete;
    SdlSensorGyro& operator=(const SdlSensorGyro&) = delete;

    /// One reading of `sensor` (x, y, z) taken at `microseconds`.
    void Reading(Sensor sensor, const Vector3& values, uint64_t microseconds);

    const SdlSensorAttitude& attitude() const { return attitude_; }

private:
    static int Watch(void* self, SDL_Event* event);
    /// Seconds since the previous reading of the same sensor, 0 for the first or after a gap.
    static double Interval(std::optional<uint64_t>& previous, uint64_t microseconds);

    DeviceInput& device_;
    std::mutex mutex_;
    SdlSensorAttitude attitude_;
    std::optional<uint64_t> lastGyro_;
    std::optional<uint64_t> lastAccel_;
    _SDL_Sensor* gyro_ = nullptr;
    _SDL_Sensor* accel_ = nullptr;
    int32_t gyroId_ = -1;
    int32_t accelId_ = -1;
    bool ownsSensors_ = false;
};
