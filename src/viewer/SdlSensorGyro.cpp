/*
 * Feeds gyroscope and accelerometer readings into one attitude and passes the result to the device
 * input. Open finds the sensors and registers Watch, which SDL calls for each event; Watch matches
 * the sensor id and hands the values to Reading. Reading times them against the previous reading
 * of the same sensor and updates the attitude under the mutex.
 */
#include "viewer/SdlSensorGyro.h"

#include <SDL.h>

#include "platform/input/DeviceInput.h"

SdlSensorGyro::SdlSensorGyro(DeviceInput& device) : device_(device) {}

std::unique_ptr<SdlSensorGyro> SdlSensorGyro::Open(DeviceInput& device) {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    auto feed = std::make_unique<SdlSensorGyro>(device);
    for (int index = 0; index < SDL_NumSensors(); ++index) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(index);
        // A sensor that fails to open leaves the pointer null, so a later one of the same type is
        // tried.
        if (type == SDL_SENSOR_GYRO && !feed->gyro_) {
            feed->gyro_ = SDL_SensorOpen(index);
            if (feed->gyro_) feed->gyroId_ = SDL_SensorGetInstanceID(feed->gyro_);
        } else if (type == SDL_SENSOR_ACCEL && !feed->accel_) {
            feed->accel_ = SDL_SensorOpen(index);
            if (feed->accel_) feed->accelId_ = SDL_SensorGetInstanceID(feed->accel_);
        }
    }
    // The destructor gives the subsystem back, with or without a gyroscope.
    feed->ownsSensors_ = true;
    if (!feed->gyro_) return nullptr;
    // Registered once the ids are stored, since Watch compares against them. SDL keeps the raw
    // pointer, which stays valid when the unique_ptr is moved.
    SDL_AddEventWatch(&SdlSensorGyro::Watch, feed.get());
    return feed;
}

SdlSensorGyro::~SdlSensorGyro() {
    if (!ownsSensors_) return;
    // The watch goes first, so that no callback reaches this object while its sensors are being
    // closed.
    SDL_DelEventWatch(&SdlSensorGyro::Watch, this);
    if (gyro_) SDL_SensorClose(gyro_);
    if (accel_) SDL_SensorClose(accel_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

int SdlSensorGyro::Watch(void* self, SDL_Event* event) {
    if (event->type != SDL_SENSORUPDATE) return 0;
    auto& feed = *static_cast<SdlSensorGyro*>(self);
    const SDL_SensorEvent& reading = event->sensor;
    // Hardware without its own timestamps gets the time of the event.
    const uint64_t microseconds = reading.timestamp_us ? reading.timestamp_us : uint64_t{reading.timestamp} * 1000;
    const Vector3 values{reading.data[0], reading.data[1], reading.data[2]};
    if (reading.which == feed.gyroId_) feed.Reading(Sensor::Gyroscope, values, microseconds);
    else if (reading.which == feed.accelId_) feed.Reading(Sensor::Accelerometer, values, microseconds);
    return 0;
}

double SdlSensorGyro::Interval(std::optional<uint64_t>& previous, uint64_t microseconds) {
    const std::optional<uint64_t> before = previous;
    previous = microseconds;
    // Equal or backward timestamps count as no time, which also keeps the unsigned subtraction
    // from wrapping. The newer stamp is stored regardless: 1000000 then 1010000 gives 0.01 s.
    if (!before || microseconds <= *before) return 0.0;
    const double seconds = static_cast<double>(microseconds - *before) * 1e-6;
    return seconds > kMaxGapSeconds ? 0.0 : seconds;
}

void SdlSensorGyro::Reading(Sensor sensor, const Vector3& values, uint64_t microseconds) {
    // SDL calls event watches on the thread that adds the event, which need not be the one running
    // the tour.
    std::lock_guard lock(mutex_);
    if (sensor == Sensor::Accelerometer) {
        // The tilt correction is not sent from here; it reaches the device with the next gyroscope
        // reading.
        attitude_.Gravity(values, Interval(lastAccel_, microseconds));
        return;
    }
    // The rate read now has held since the previous reading.
    attitude_.Rotate(values, Interval(lastGyro_, microseconds));
    device_.GyroAttitude(attitude_.attitude());
}
