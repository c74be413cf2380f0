#pragma once
#include "platform/core/Component.h"

/// Switches off the VR SDK's emulated head movement before the first frame, which also
/// frees the mouse cursor unless the controller emulation still holds it.
class CameraRotationOffset : public Component {
protected:
    void Start() override;
};
