/*
 * Drives a single pointer held at the centre of the camera's view. Each frame Process moves it
 * there, raycasts, updates enter and exit, and then turns mouse button 0 into press, drag and
 * release. The pointer data is created on first use and kept in state_ until deactivation; without
 * a camera it is cleared but not freed.
 */
#include "platform/ui/GazePointerInputModule.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

Camera* GazePointerInputModule::gazeCamera() const { return eventCamera ? eventCamera.get() : Camera::main(); }

GazePointerInputModule* GazePointerInputModule::FindInputModule() {
    EventSystem* system = EventSystem::current();
    return system ? system->GetComponent<GazePointerInputModule>() : nullptr;
}

void GazePointerInputModule::Process() {
    Camera* camera = gazeCamera();
    if (!camera) {
        if (state_.data_) ClearPointer(*state_.data_);
        return;
    }
    const bool fresh = !state_.data_;
    if (fresh) state_.data_ = std::make_unique<PointerEventData>();
    PointerEventData& pointer = *state_.data_;
    const Vector2 centre{static_cast<float>(camera->pixelWidth()) * 0.5f,
                         static_cast<float>(camera->pixelHeight()) * 0.5f};
    pointer.pointerId = -1;
    pointer.button = PointerEventData::InputButton::Left;
    // Must be read before the position is overwritten. Later deltas come only from a changed view
    // size: growing from 800 to 1000 pixels wide gives 100 in x.
    pointer.delta = fresh ? Vector2::zero() : centre - pointer.position;
    pointer.position = centre;
    RaycastPointer(pointer);

    HandlePointerExitAndEnter(pointer, pointer.pointerCurrentRaycast.gameObject.get());
    if (Input::GetMouseButtonDown(0)) ProcessPress(pointer);
    else if (Input::GetMouseButton(0)) ProcessDrag(pointer);
    // Tested apart from the chain above, so a press and release reported in the same frame are
    // both processed.
    if (Input::GetMouseButtonUp(0)) ProcessRelease(pointer);
}

void GazePointerInputModule::DeactivateModule() {
    if (state_.data_) ClearPointer(*state_.data_);
    state_.data_.reset();
}

void GazePointerInputModule::Reflect(TypeBuilder<GazePointerInputModule>& type) {
    type.field("eventCamera", &GazePointerInputModule::eventCamera);
}
