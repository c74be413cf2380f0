/*
 * Each factory starts from a default event and sets its kind plus the fields that kind uses.
 * InputEventQueue switches on the kind and reads just those fields, so whatever a factory leaves
 * alone stays at its default and is not looked at.
 */
#include "platform/input/InputEvent.h"

InputEvent InputEvent::PointerButton(int button, bool down) {
    InputEvent event;
    event.kind = Kind::PointerButton;
    event.id = button;
    event.down = down;
    return event;
}

InputEvent InputEvent::PointerMove(Vector2 position) {
    InputEvent event;
    event.kind = Kind::PointerMove;
    // The queue reads the position of pointer moves, touch downs and touch moves without checking
    // that there is one, so their factories must set it.
    event.position = position;
    return event;
}

InputEvent InputEvent::TouchDown(int fingerId, Vector2 position) {
    InputEvent event;
    event.kind = Kind::TouchDown;
    event.id = fingerId;
    event.position = position;
    return event;
}

InputEvent InputEvent::TouchMove(int fingerId, Vector2 position) {
    InputEvent event;
    event.kind = Kind::TouchMove;
    event.id = fingerId;
    event.position = position;
    return event;
}

InputEvent InputEvent::TouchUp(int fingerId, std::optional<Vector2> position) {
    InputEvent event;
    event.kind = Kind::TouchUp;
    event.id = fingerId;
    event.position = position;
    return event;
}

// Takes no position, so the canceled finger stays where it last was.
InputEvent InputEvent::TouchCancel(int fingerId) {
    InputEvent event;
    event.kind = Kind::TouchCancel;
    event.id = fingerId;
    return event;
}

InputEvent InputEvent::Attitude(Quaternion attitude) {
    InputEvent event;
    event.kind = Kind::Attitude;
    event.attitude = attitude;
    return event;
}

InputEvent InputEvent::Key(KeyCode key, bool down) {
    InputEvent event;
    event.kind = Kind::Key;
    event.key = key;
    event.down = down;
    return event;
}
