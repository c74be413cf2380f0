#pragma once
#include "platform/core/Component.h"

class CameraModeSwitch;
template <class T>
class TypeBuilder;

/// The stand-in for the kept camera's mode switch that a scene carries: the switch lives
/// on the rig that survives scene loads, outside the scene, so scene data (the mode
/// buttons) binds this proxy and it forwards to the switch on the kept camera's object
/// (NerverDieCam::immortalCam). Without a kept camera a request is logged and dropped.
class CameraModeProxy : public Component {
public:
    void SwitchMode(int id);
    void Switch();

    /// The mode switch of the kept camera, or nullptr.
    static CameraModeSwitch* KeptSwitch();

    static void Reflect(TypeBuilder<CameraModeProxy>& type);

private:
    CameraModeSwitch* SwitchFor(const char* request) const;
};
