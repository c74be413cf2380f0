#pragma once
#include "platform/input/Gyroscope.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

class InputService;

/// This frame's input, for components: the pointer, the fingers, the gyroscope and a few
/// keys of the current runtime's input service. Without a runtime every read is neutral
/// (nothing pressed, no touches, a disabled gyroscope).
class Input {
public:
    /// Button 0 is the primary pointer (the left mouse button, or the first finger).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// Screen pixels from the bottom-left corner; z is 0.
    static Vector3 mousePosition();

    static int touchCount();
    /// Throws std::out_of_range unless 0 <= index < touchCount().
    static Touch GetTouch(int index);

    static Gyroscope& gyro();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

private:
    static InputService* Service();
};
