#pragma once
#include "platform/core/RuntimeService.h"

class Runtime;

/// Turns the head-mounted view with the head: while a head-tracking VR device is active,
/// every enabled camera that renders for an eye takes the device's head pose as its local
/// rotation, after the frame's updates and before it renders. Its children (the gaze
/// ring and marker) turn with it, and the gaze ray of the next frame looks where the
/// head looked.
class HeadTracking : public RuntimeService {
public:
    explicit HeadTracking(Runtime& runtime) : runtime_(runtime) {}

    void OnFrameStep(FrameStep step) override;

private:
    Runtime& runtime_;
};
