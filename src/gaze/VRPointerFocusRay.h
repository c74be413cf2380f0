#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class GazePointerInputModule;
class PointerEventData;
template <class T>
class TypeBuilder;

/// Turns the VR gaze pointer resting on a clickable element into clicks; one per scene.
/// Each frame it reads the gaze pointer module of the current event system: the element
/// under the pointer is counted for when it, or an ancestor, handles clicks or drags, or
/// when the pointer is pressing something. After HoverTime of resting on one element it
/// clicks it (the element's EventTrigger with the pointer's event data, else its Button's
/// click list, invoked directly) and writes the log line "Focus Point"; an element with
/// neither is not clicked, though the line is written. A cool-down of CDTime follows,
/// then the count begins again.
///
/// Both times are counted in fixed time steps, one per rendered frame, so their length in
/// seconds follows the frame rate. The hover count restarts only when the pointer moves
/// to another element, the cool-down only when it runs out; frames over nothing
/// clickable leave both as they are. Without the gaze pointer module, or before it has
/// pointer data, nothing happens.
class VRPointerFocusRay : public Component {
private:
    /// The gaze pointer module whose state (Impl()) is read; looked up every frame.
    Ref<GazePointerInputModule> inputModuleImpl;

public:
    // Scene data.
    float HoverTime = 1.0f;

private:
    float hoveringTime = 1.0f;

public:
    float CDTime = 2.0f;

private:
    float cdTime = 2.0f;
    /// Unused; kept so the state reads as designed.
    bool lastBool = false;
    /// The element the resting time is counted for.
    Ref<SceneObject> lastObject;

public:
    /// The element under the pointer; overwritten at run time.
    Ref<SceneObject> currentObject;

    static void Reflect(TypeBuilder<VRPointerFocusRay>& type);

protected:
    void Start() override;
    void Update() override;

private:
    /// The element under the pointer can take a click or a drag, or something is pressed.
    bool IsClickable(const PointerEventData& pointer) const;
    void Click(PointerEventData& pointer);
};
