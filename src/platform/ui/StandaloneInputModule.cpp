/*
 * Turns the touches and mouse state of an input source into pointer enter, press, drag and release
 * handling, once for each Process call. Touches go first, and any touch in a frame shuts the mouse
 * out of that frame and puts it to sleep. Each finger keeps its pointer data in a map from its
 * first report until it lifts or vanishes, while the mouse has one pointer made on demand. Both
 * kinds follow the same order: update the position, raycast, then send events for what was hit.
 */
#include "platform/ui/StandaloneInputModule.h"

#include <set>

#include "platform/core/TypeBuilder.h"

// Looked up afresh on each call, so a changed override takes effect at the next Process. The last
// step adds a component, so calling this can alter the scene object.
BaseInput& StandaloneInputModule::input() {
    if (BaseInput* override = inputOverride.get()) return *override;
    if (BaseInput* own = GetComponent<BaseInput>()) return *own;
    return sceneObject().AddComponent<BaseInput>();
}

void StandaloneInputModule::Process() {
    BaseInput& source = input();
    if (ProcessTouches(source)) {
        ClearMouse();
        mouseAsleep_ = true;
        // The resting place is noted in each frame with touches, so the mouse is later compared
        // with where it stood in the last of them.
        mouseAsleepAt_ = source.mousePosition();
        return;
    }
    if (source.mousePresent()) ProcessMouse(source);
}

bool StandaloneInputModule::ProcessTouches(BaseInput& source) {
    const int count = source.touchCount();
    std::set<int> seen;
    for (int i = 0; i < count; ++i) {
        const Touch touch = source.GetTouch(i);
        seen.insert(touch.fingerId);
        ProcessTouch(touch);
    }
    // Fingers that vanished without ending (the input source was replaced) are cleared.
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        // Clearing comes before erasing, because erasing destroys the pointer data that
        // ClearPointer works on.
        ClearPointer(*it->second);
        it = touches_.erase(it);
    }
    return count > 0;
}

void StandaloneInputModule::ProcessTouch(const Touch& touch) {
    // Looking up an unknown finger inserts an empty slot, and that emptiness marks the finger as
    // new.
    std::unique_ptr<PointerEventData>& slot = touches_[touch.fingerId];
    const bool fresh = !slot;
    if (fresh) slot = std::make_unique<PointerEventData>();
    PointerEventData& pointer = *slot;
    pointer.pointerId = touch.fingerId;
    pointer.button = PointerEventData::InputButton::Left;
    // Must run before the position is overwritten. A finger going from (10, 10) to (14, 9) gets
    // the delta (4, -1); a new finger has no earlier position and gets zero.
    pointer.delta = fresh ? Vector2::zero() : touch.position - pointer.position;
    pointer.position = touch.position;
    RaycastPointer(pointer);
    SceneObject* over = pointer.pointerCurrentRaycast.gameObject.get();

    const bool began = touch.phase == TouchPhase::Began;
    const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (began) {
        HandlePointerExitAndEnter(pointer, over);
        ProcessPress(pointer);
    }
    if (lifted) {
        // Eligibility is withdrawn before the release is processed, so that the release does not
        // count as a click.
        if (touch.phase == TouchPhase::Canceled) pointer.eligibleForClick = false;
        ProcessRelease(pointer);
        HandlePointerExitAndEnter(pointer, nullptr);
        // Destroys the data behind `pointer` and `slot`, so nothing may use them afterwards and
        // the method returns at once.
        touches_.erase(touch.fingerId);
        return;
    }
    if (!began) {
        HandlePointerExitAndEnter(pointer, over);
        ProcessDrag(pointer);
    }
}

void StandaloneInputModule::ProcessMouse(BaseInput& source) {
    const Vector2 position = source.mousePosition();
    if (mouseAsleep_) {
        // A sleeping mouse gets no pointer data at all, so it cannot hover until it moves or is
        // pressed.
        if (position == mouseAsleepAt_ && !source.GetMouseButtonDown(0)) return;
        mouseAsleep_ = false;
    }
    const bool fresh = !mouse_;
    if (fresh) mouse_ = std::make_unique<PointerEventData>();
    PointerEventData& pointer = *mouse_;
    pointer.pointerId = -1;
    pointer.button = PointerEventData::InputButton::Left;
    pointer.delta = fresh ? Vector2::zero() : position - pointer.position;
    pointer.position = position;
    RaycastPointer(pointer);

    HandlePointerExitAndEnter(pointer, pointer.pointerCurrentRaycast.gameObject.get());
    if (source.GetMouseButtonDown(0)) ProcessPress(pointer);
    else if (source.GetMouseButton(0)) ProcessDrag(pointer);
    // Tested apart from the press, so a button that goes down and up within one frame gets both
    // its press and its release.
    if (source.GetMouseButtonUp(0)) ProcessRelease(pointer);
}

void StandaloneInputModule::ClearMouse() {
    if (mouse_) ClearPointer(*mouse_);
    mouse_.reset();
}

void StandaloneInputModule::DeactivateModule() {
    ClearMouse();
    // Pointers are cleared before they are dropped, and the mouse is woken so that the next
    // activation starts afresh.
    for (auto& [finger, pointer] : touches_) ClearPointer(*pointer);
    touches_.clear();
    mouseAsleep_ = false;
}

void StandaloneInputModule::Reflect(TypeBuilder<StandaloneInputModule>& type) {
    type.field("inputOverride", &StandaloneInputModule::inputOverride);
}
