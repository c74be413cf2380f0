#pragma once
#include "platform/math/Quaternion.h"

/// The phone's gyroscope. It reports only while enabled; the input service keeps the
/// attitude up to date each frame.
class Gyroscope {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    /// The phone's orientation as the sensor reports it in this frame (see DeviceAttitude
    /// for its frame); identity while the gyroscope is disabled.
    Quaternion attitude() const { return enabled_ ? sensorAttitude_ : Quaternion::identity(); }

private:
    friend class InputService;
    bool enabled_ = false;
    Quaternion sensorAttitude_ = Quaternion::identity();
};
