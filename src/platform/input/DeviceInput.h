#pragma once
#include <mutex>

#include "platform/input/InputEventQueue.h"
#include "platform/input/InputSource.h"

/// Input from a window back end. The back end pushes raw events from whatever thread
/// receives them; they are applied in order at the input step of the next frame. The back
/// end converts window coordinates to pixels from the bottom-left corner.
class DeviceInput : public InputSource {
public:
    void Push(const InputEvent& event);

    void PointerButton(int button, bool down) { Push(InputEvent::PointerButton(button, down)); }
    void PointerMove(Vector2 position) { Push(InputEvent::PointerMove(position)); }
    void TouchDown(int fingerId, Vector2 position) { Push(InputEvent::TouchDown(fingerId, position)); }
    void TouchMove(int fingerId, Vector2 position) { Push(InputEvent::TouchMove(fingerId, position)); }
    void TouchUp(int fingerId, Vector2 position) { Push(InputEvent::TouchUp(fingerId, position)); }
    void TouchCancel(int fingerId) { Push(InputEvent::TouchCancel(fingerId)); }
    void GyroAttitude(const Quaternion& attitude) { Push(InputEvent::Attitude(attitude)); }
    void Key(KeyCode key, bool down) { Push(InputEvent::Key(key, down)); }

    void Poll(InputState& state) override;

private:
    std::mutex mutex_;
    InputEventQueue queue_;
};
