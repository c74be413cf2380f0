#pragma once
#include "platform/core/FrameStep.h"

class Runtime;

/// An engine service that lives with one runtime (physics, input, tweens, …) and takes
/// part in the frame at the steps it cares about.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    /// Called at every step of every frame, in the order services were created.
    virtual void OnFrameStep(FrameStep step) { (void)step; }
    /// Called before the runtime destroys its scenes.
    virtual void OnShutdown() {}
};
