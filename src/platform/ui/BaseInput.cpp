/*
 * Forwards the pointer and touch queries to the static Input, so a derived source can replace
 * single queries and leave the rest on the device. The mouse position drops its z component.
 */
#include "platform/ui/BaseInput.h"

#include "platform/input/Input.h"

Vector2 BaseInput::mousePosition() const {
    const Vector3 position = Input::mousePosition();
    return {position.x, position.y};
}

bool BaseInput::GetMouseButtonDown(int button) const { return Input::GetMouseButtonDown(button); }
bool BaseInput::GetMouseButton(int button) const { return Input::GetMouseButton(button); }
bool BaseInput::GetMouseButtonUp(int button) const { return Input::GetMouseButtonUp(button); }
int BaseInput::touchCount() const { return Input::touchCount(); }
Touch BaseInput::GetTouch(int index) const { return Input::GetTouch(index); }
