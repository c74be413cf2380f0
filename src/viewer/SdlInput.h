#pragma once
#include <cstdint>
#include <map>

#include "platform/math/Vector2.h"

class DeviceInput;
union SDL_Event;

/// Turns SDL's input events into the engine's raw input: the mouse as the pointer
/// (left, right, middle as buttons 0, 1, 2), fingers as touches, and the keys the tour
/// knows. Positions become pixels from the bottom-left corner of the picture.
/// Mouse events SDL makes up from touches are dropped (the engine's input does that
/// mapping itself).
///
/// Without a gyroscope the desktop stands in for the phone's attitude: dragging with
/// the right button held looks around, the arrow keys turn by steps (held keys repeat),
/// R looks straight ahead again.
class SdlInput {
public:
    explicit SdlInput(DeviceInput& device) : device_(device) {}

    /// `pixelWidth` × `pixelHeight`: the picture's size (the window's drawable).
    void Handle(const SDL_Event& event, int pixelWidth, int pixelHeight);

private:
    Vector2 MousePixel(uint32_t windowId, int x, int y, int pixelWidth, int pixelHeight) const;
    int FingerId(int64_t sdlFinger, bool lifting);
    void Look(float yawDegrees, float pitchDegrees);
    void LookWithKey(int32_t sdlKey);

    DeviceInput& device_;
    std::map<int64_t, int> fingers_;  // SDL's finger ids to small engine ids
    bool looking_ = false;             // the right button is held
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};
