#pragma once
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/RuntimeService.h"
#include "platform/input/Gyroscope.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/input/Touch.h"

class Runtime;

/// The input of the current frame. At the input step it lets its source bring the held
/// state up to date and derives from it what went down and up in this frame and the phase
/// and movement of every finger. Everything read during a frame is that frame's input.
///
/// The first finger to touch an empty screen also acts as pointer button 0 and moves the
/// pointer, until it lifts (components written for the mouse work on a touch screen).
class InputService : public RuntimeService {
public:
    explicit InputService(Runtime& runtime);

    void OnFrameStep(FrameStep step) override;

    /// Replaces the source (a headless script by default). What the old source held is
    /// released: the next frame reports those releases.
    void SetSource(std::unique_ptr<InputSource> source);
    template <class S, class... Args>
    S& Use(Args&&... args) {
        auto source = std::make_unique<S>(std::forward<Args>(args)...);
        S& installed = *source;
        SetSource(std::move(source));
        return installed;
    }
    InputSource& source() { return *source_; }

    /// Went down in this frame / is down in this frame / went up in this frame. Buttons
    /// outside 0 … 2 are never down.
    bool ButtonDown(int button) const;
    bool ButtonHeld(int button) const;
    bool ButtonUp(int button) const;
    /// Screen pixels from the bottom-left corner.
    Vector2 pointerPosition() const { return pointer_; }

    const std::vector<Touch>& touches() const { return touches_; }

    bool KeyHeld(KeyCode key) const { return keysHeld_.contains(key); }
    bool KeyDown(KeyCode key) const { return keysDown_.contains(key); }
    bool KeyUp(KeyCode key) const { return keysUp_.contains(key); }

    Gyroscope& gyro() { return gyro_; }
    /// The attitude the sensor reports whether or not the gyroscope is enabled (the VR
    /// subsystem tracks the head with it on its own).
    Quaternion sensorAttitude() const { return state_.attitude; }

    /// Whether the first finger acts as pointer button 0.
    bool touchesDrivePointer = true;

private:
    void ReadFrame();
    void UpdateButtonsAndPointer(const InputState& before);
    void UpdateTouches(const InputState& before);
    void UpdateKeys(const InputState& before);
    void DropLiftedFingers();

    std::unique_ptr<InputSource> source_;
    InputState state_;
    std::array<bool, InputState::kPointerButtons> held_{}, down_{}, up_{};
    Vector2 pointer_;
    std::optional<int> primaryFinger_;
    std::vector<Touch> touches_;
    std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
    Gyroscope gyro_;
};
