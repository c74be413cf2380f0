/*
 * Turns what lies under a pointer into hover, press, click and drag events, with the state between
 * frames kept in PointerEventData. Press and release read the pointer's current raycast, so
 * RaycastPointer has to run before them. ProcessPress records the press and drag targets that
 * ProcessDrag and ProcessRelease act on later; release and clearing both finish in ReleasePress.
 * Targets are held as Ref and tested again between events, because a handler may destroy them.
 */
#include "platform/ui/BaseInputModule.h"

#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

namespace {
constexpr float kMultiClickSeconds = 0.3f;

/// The nearest object that is `a` or an ancestor of it and also `b` or an ancestor of it.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    // Walks outwards from `a`, so the first match is the shared object closest to it. A null on
    // either side gives nullptr.
    for (SceneObject* left = a; left; left = left->ParentObject())
        for (SceneObject* right = b; right; right = right->ParentObject())
            if (left == right) return left;
    return nullptr;
}

// Also drops entries whose object is gone, so the hovered list doesn't collect dead references.
void Forget(std::vector<Ref<SceneObject>>& hovered, const SceneObject* object) {
    std::erase_if(hovered, [object](const Ref<SceneObject>& entry) { return !entry || entry.get() == object; });
}
}  // namespace

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

int BaseInputModule::dragThreshold() const {
    EventSystem* system = eventSystem();
    return system ? system->pixelDragThreshold : 10;
}

// The old hit is cleared before the event system is looked up, so without one the pointer counts
// as over nothing. Only the front result is kept, which relies on the order RaycastAll leaves.
void BaseInputModule::RaycastPointer(PointerEventData& pointer) const {
    pointer.Reset();
    pointer.pointerCurrentRaycast.Clear();
    EventSystem* system = eventSystem();
    if (!system) return;
    std::vector<RaycastResult> results;
    system->RaycastAll(pointer, results);
    if (!results.empty()) pointer.pointerCurrentRaycast = results.front();
}

void BaseInputModule::SendExitsToHovered(PointerEventData& pointer) {
    // The list is taken out of the pointer before any handler runs, so a handler that changes the
    // hover state can't disturb this loop.
    const std::vector<Ref<SceneObject>> hovered = std::move(pointer.hovered);
    pointer.hovered.clear();
    for (const Ref<SceneObject>& object : hovered)
        if (object) ExecuteEvents::Execute<IPointerExitHandler>(*object, pointer);
}

// With A and B both children of P, moving from A to B makes P the common root: A exits, B enters,
// and P hears nothing and stays in `hovered`. Moving from A to P only exits A, because the enter
// loop starts on the common root.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& pointer, SceneObject* newEnter) {
    // Without a previous target there is no chain to climb, so whatever is still listed as hovered
    // gets its exit from the list instead.
    if (!newEnter || !pointer.pointerEnter) {
        SendExitsToHovered(pointer);
        if (!newEnter) {
            pointer.pointerEnter.reset();
            return;
        }
    }
    // Moving onto the same object finds it as the common root: nothing leaves or enters.
    Ref<SceneObject> target(newEnter);
    SceneObject* common = CommonRoot(pointer.pointerEnter.get(), newEnter);
    for (Ref<SceneObject> left = pointer.pointerEnter; left && left.get() != common;) {
        // The parent is taken first: a handler may destroy the object.
        Ref<SceneObject> parent(left->ParentObject());
        ExecuteEvents::Execute<IPointerExitHandler>(*left, pointer);
        Forget(pointer.hovered, left.get());
        left = parent;
    }
    // Set between the two loops: exit handlers still see the old target in pointerEnter, enter
    // handlers the new one.
    pointer.pointerEnter = target;
    for (Ref<SceneObject> entered = target; entered && entered.get() != common;) {
        Ref<SceneObject> parent(entered->ParentObject());
        ExecuteEvents::Execute<IPointerEnterHandler>(*entered, pointer);
        pointer.hovered.push_back(entered);
        entered = parent;
    }
}

void BaseInputModule::ProcessPress(PointerEventData& pointer) {
    Ref<SceneObject> over = pointer.pointerCurrentRaycast.gameObject;
    pointer.eligibleForClick = true;
    pointer.delta = Vector2::zero();
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;

    Ref<SceneObject> pressed;
    if (over) pressed = Ref<SceneObject>(ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(*over, pointer));
    if (!pressed && over) pressed = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(*over));

    const float now = Time::realtimeSinceStartup();
    // Repeats count from press to press on the same object. Presses at 1.0 s and 1.2 s give
    // clickCount 2; a next one at 1.6 s is 0.4 s later and starts again at 1.
    if (pressed && pressed == pointer.lastPress && now - pointer.clickTime < kMultiClickSeconds) ++pointer.clickCount;
    else pointer.clickCount = 1;
    pointer.clickTime = now;

    pointer.pointerPress = pressed;
    pointer.rawPointerPress = over;
    // The drag target is looked up separately from the press, so it may be an ancestor such as a
    // scrolling area around a button. It gets no event until ProcessDrag starts the drag.
    pointer.pointerDrag = over ? Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(*over)) : nullptr;
}

void BaseInputModule::ProcessRelease(PointerEventData& pointer) {
    if (pointer.pointerPress) ExecuteEvents::Execute<IPointerUpHandler>(*pointer.pointerPress, pointer);
    SceneObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(pointer.pointerCurrentRaycast.gameObject.get());
    // The press is tested again because the up handler may have destroyed it. A click needs the
    // release to resolve to the same handler as the press, so sliding off a button before letting
    // go gives none.
    if (pointer.pointerPress && pointer.pointerPress == clickHandler && pointer.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(*pointer.pointerPress, pointer);
    if (pointer.pointerDrag && pointer.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(*pointer.pointerDrag, pointer);
    // Comes last, so the handlers above still see the press and drag state.
    ReleasePress(pointer);
}

void BaseInputModule::ReleasePress(PointerEventData& pointer) {
    pointer.eligibleForClick = false;
    // Remembered for the click count of the next press. After a drag took the press over this is
    // empty, so the next press counts as a first one.
    pointer.lastPress = pointer.pointerPress;
    pointer.pointerPress.reset();
    pointer.rawPointerPress.reset();
    pointer.dragging = false;
    pointer.pointerDrag.reset();
}

void BaseInputModule::ProcessDrag(PointerEventData& pointer) {
    if (!pointer.pointerDrag) return;
    if (!pointer.dragging) {
        const float threshold = static_cast<float>(dragThreshold());
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just starts the drag.
        const bool farEnough = (pointer.position - pointer.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (pointer.useDragThreshold && !farEnough) return;
        ExecuteEvents::Execute<IBeginDragHandler>(*pointer.pointerDrag, pointer);
        pointer.dragging = true;
    }
    // A drag handled elsewhere than the press takes the press over: no click follows.
    if (pointer.pointerPress && pointer.pointerPress != pointer.pointerDrag) {
        // The up is sent here and the press forgotten, so ProcessRelease doesn't send a second
        // one.
        ExecuteEvents::Execute<IPointerUpHandler>(*pointer.pointerPress, pointer);
        pointer.eligibleForClick = false;
        pointer.pointerPress.reset();
        pointer.rawPointerPress.reset();
    }
    if (pointer.pointerDrag && pointer.IsPointerMoving())
        ExecuteEvents::Execute<IDragHandler>(*pointer.pointerDrag, pointer);
}

void BaseInputModule::ClearPointer(PointerEventData& pointer) {
    if (pointer.pointerPress) ExecuteEvents::Execute<IPointerUpHandler>(*pointer.pointerPress, pointer);
    if (pointer.pointerDrag && pointer.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(*pointer.pointerDrag, pointer);
    ReleasePress(pointer);
    // Runs after the up and end-drag events, so exits come last, as the pointer leaves everything.
    HandlePointerExitAndEnter(pointer, nullptr);
    pointer.pointerCurrentRaycast.Clear();
}
