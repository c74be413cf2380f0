#pragma once
#include "overview/SceneFaults.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class AirPlaneMove;
class AirplanePointManager;
class AirplaneRotation;
class Button;
class Image;
class PointFallow;

/// Shows a map point (image alpha 1, button interactable) or hides it (alpha 0, button
/// off). Each frame it follows two flags: while the point is active it hides when the
/// model starts to spin (`AirplaneRotation.Rolling` of the parent of its target) and
/// shows when the spin ends; it shows or hides when its manager (the parent's
/// `AirplanePointManager`) is switched on or off.
///
/// Show fades in with a 0.2 s tween; Hide waits one frame and then fades out by one fixed
/// time step per frame over 0.2 s (its length in seconds follows the frame rate). Show
/// does not stop a hide fade that is still running.
///
/// A point without a PointFallow, a target model or a manager logs the fault once and
/// skips the flag it cannot watch; without an image or a button it skips that part.
class PointActive : public Component {
public:
    /// The PointFallow on this object, set before the first frame.
    Ref<PointFallow> fallow;
    /// The model's Rolling as last seen.
    bool rolling = false;
    /// The manager's Active as last seen.
    bool Active = false;
    /// The running hide routine.
    RoutineHandle coro;
    /// Kept for scene data; not read.
    Ref<AirPlaneMove> planeMove;

    void Show();
    void Hide();
    /// The point adopts its manager's value again in the next frame when `b` differs from it.
    void SetActive(bool b) { Active = b; }

    /// The hide fade: after one frame, from the image's colour to the same colour with
    /// alpha 0 by one fixed time step per frame over `time` seconds of those steps.
    Routine HideAction(float time);

    static void Reflect(TypeBuilder<PointActive>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void FindNeighbours();
    void Check();
    Image* image();
    Button* button();

    Ref<AirplanePointManager> pointManager;
    Ref<AirplaneRotation> airplaneRotation;
    SceneFaults faults_;
};
