#pragma once
#include "platform/core/Component.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

/// Where the standard input module reads the pointer and the fingers: by default this
/// frame's Input. The module reads through the source whether or not it is enabled; a
/// derived source can stand in for the device.
class BaseInput : public Component {
public:
    virtual Vector2 mousePosition() const;
    virtual bool GetMouseButtonDown(int button) const;
    virtual bool GetMouseButton(int button) const;
    virtual bool GetMouseButtonUp(int button) const;
    virtual bool mousePresent() const { return true; }
    virtual int touchCount() const;
    virtual Touch GetTouch(int index) const;
};
