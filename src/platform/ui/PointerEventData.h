#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RaycastResult.h"

class Camera;

/// The state of one pointer (the mouse, a finger, the gaze) as an input module tracks it
/// from frame to frame, handed to every pointer handler. Positions are screen pixels from
/// the bottom-left corner.
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    /// -1 for the mouse's left button and for the gaze; the finger id for a touch.
    int pointerId = -1;
    Vector2 position{};
    /// Movement since the previous frame.
    Vector2 delta{};
    Vector2 pressPosition{};
    InputButton button = InputButton::Left;

    /// What lies under the pointer in this frame (empty when nothing does).
    RaycastResult pointerCurrentRaycast;
    /// What lay under the pointer when it was pressed.
    RaycastResult pointerPressRaycast;

    /// The object the pointer is over: the one that received the last enter.
    Ref<SceneObject> pointerEnter;
    /// The object handling the current press (its pointer-down handler, else its click
    /// handler); empty while the pointer is not pressed.
    Ref<SceneObject> pointerPress;
    /// The object that was under the pointer at the press, handler or not.
    Ref<SceneObject> rawPointerPress;
    /// The press object of the previous press (for counting clicks).
    Ref<SceneObject> lastPress;
    /// The drag handler found at the press.
    Ref<SceneObject> pointerDrag;
    /// The objects that received an enter and not yet an exit: pointerEnter and its
    /// ancestors, up to the first one shared with the previous target.
    std::vector<Ref<SceneObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    /// Presses on the same object less than 0.3 s apart count up.
    int clickCount = 0;
    float clickTime = 0.0f;

    /// A handler marks the event as dealt with.
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }

    /// The cameras through which the pointer saw its current and its press target (nullptr
    /// for overlay canvases).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};
