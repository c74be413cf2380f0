#pragma once
#include <optional>

#include "platform/input/KeyCode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

/// One raw change reported by a window or a script: a pointer button, a pointer move, a
/// finger, the gyroscope or a key. Positions are screen pixels from the bottom-left corner.
class InputEvent {
public:
    enum class Kind { PointerButton, PointerMove, TouchDown, TouchMove, TouchUp, TouchCancel, Attitude, Key };

    static InputEvent PointerButton(int button, bool down);
    static InputEvent PointerMove(Vector2 position);
    static InputEvent TouchDown(int fingerId, Vector2 position);
    static InputEvent TouchMove(int fingerId, Vector2 position);
    /// Without a position the finger lifts where it last was.
    static InputEvent TouchUp(int fingerId, std::optional<Vector2> position = std::nullopt);
    static InputEvent TouchCancel(int fingerId);
    static InputEvent Attitude(Quaternion attitude);
    static InputEvent Key(KeyCode key, bool down);

    Kind kind = Kind::PointerMove;
    /// The button or the finger id.
    int id = 0;
    bool down = false;
    std::optional<Vector2> position;
    Quaternion attitude;
    KeyCode key = KeyCode::None;
};
