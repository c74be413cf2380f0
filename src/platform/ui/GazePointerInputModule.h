#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/GazePointerState.h"

class Camera;
template <class T>
class TypeBuilder;

/// The gaze pointer of the head-mounted mode: the pointer sits at the centre of the gaze
/// camera's view. Each frame it raycasts there, so enters and exits follow the head; the
/// primary pointer button (the viewer's trigger, a touch on the screen) presses, and its
/// release sends up and, over the press object, a click.
class GazePointerInputModule : public BaseInputModule {
public:
    /// The camera the gaze looks through; empty: the main camera.
    Ref<Camera> eventCamera;

    void Process() override;
    void DeactivateModule() override;

    GazePointerState& Impl() { return state_; }
    const GazePointerState& Impl() const { return state_; }
    Camera* gazeCamera() const;

    /// The gaze module on the current event system's object (enabled or not); nullptr
    /// for none.
    static GazePointerInputModule* FindInputModule();

    static void Reflect(TypeBuilder<GazePointerInputModule>& type);

private:
    GazePointerState state_;
};
