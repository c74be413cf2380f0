#pragma once
#include <memory>

#include "platform/ui/GazeEventExecutor.h"
#include "platform/ui/PointerEventData.h"

class GazePointerInputModule;

/// What the gaze pointer module keeps between frames: the gaze's pointer event data and
/// the event executor.
class GazePointerState {
public:
    /// The gaze's pointer (the raycast result under it, the object being pressed, …);
    /// nullptr before the module's first frame and after it was switched off.
    PointerEventData* CurrentEventData() const { return data_.get(); }
    GazeEventExecutor& EventExecutor() { return executor_; }
    const GazeEventExecutor& EventExecutor() const { return executor_; }

private:
    friend class GazePointerInputModule;
    std::unique_ptr<PointerEventData> data_;
    GazeEventExecutor executor_;
};
