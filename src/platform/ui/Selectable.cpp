/*
 * Keeps two pointer flags, inside and down, and turns them into a visible state. The pointer
 * handlers change a flag and then call EvaluateAndTransition, which Update also calls to catch
 * changes made elsewhere. That method compares the new state with the one last shown and passes
 * changes to Show, which tints the target graphic or swaps its sprite according to the transition.
 * Enabling forces a fresh, instant display; disabling clears the flags and restores the normal
 * look.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

namespace {
bool IsLeft(const PointerEventData& eventData) {
    return eventData.button == PointerEventData::InputButton::Left;
}
}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(sceneObject()); }

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

// Gives nullptr both when there is no target and when the target is some other kind of graphic.
Image* Selectable::image() const { return dynamic_cast<Image*>(target()); }

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsLeft(eventData)) return;
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (!IsLeft(eventData)) return;
    // Cleared wherever the pointer is at release; otherwise the control would look pressed again
    // the next time the pointer came over it.
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnEnable() {
    // Makes the next evaluation show its state even if it equals state_, and without a fade.
    shown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnDisable() {
    // The flags are dropped here so that a control disabled under the pointer does not come back
    // highlighted or pressed.
    pointerInside_ = false;
    pointerDown_ = false;
    Show(SelectionState::Normal, true);
    state_ = SelectionState::Normal;
}

void Selectable::Update() { EvaluateAndTransition(); }

// The order of the tests sets the priority. Dragging a held pointer off the control gives Normal,
// and bringing it back gives Pressed again, because pointerDown_ stays set meanwhile. Selected is
// not produced here.
Selectable::SelectionState Selectable::EvaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition() {
    const SelectionState state = EvaluateState();
    if (shown_ && state == state_) {
        // The sprites of the states may have been replaced (a change of language).
        if (transition == Transition::SpriteSwap) ShowSprite(state);
        return;
    }
    // The first state after enabling shows at once; later changes may fade.
    const bool instant = !shown_;
    // Both fields are stored before showing, so the next update sees the state as shown and does
    // not restart a fade already running.
    state_ = state;
    shown_ = true;
    Show(state, instant);
}

void Selectable::Show(SelectionState state, bool instant) {
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint: ShowTint(state, instant); break;
        case Transition::SpriteSwap: ShowSprite(state); break;
    }
}

void Selectable::ShowTint(SelectionState state, bool instant) {
    Graphic* graphic = target();
    if (!graphic) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    tint = tint * colors.colorMultiplier;
    // A duration of zero or less sets the colour directly instead of starting a fade.
    if (instant || colors.fadeDuration <= 0.0f) {
        graphic->SetRendererColor(tint);
    } else {
        graphic->CrossFadeColor(tint, colors.fadeDuration, true, true);
    }
}

void Selectable::ShowSprite(SelectionState state) {
    Image* target = image();
    if (!target) return;
    switch (state) {
        // Clearing the override brings back the image's own sprite. The same happens in the other
        // states when their sprite is empty, since the image falls back to `sprite`.
        case SelectionState::Normal: target->overrideSprite.reset(); break;
        case SelectionState::Highlighted: target->overrideSprite = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: target->overrideSprite = spriteState.pressedSprite; break;
        case SelectionState::Selected: target->overrideSprite = spriteState.selectedSprite; break;
        case SelectionState::Disabled: target->overrideSprite = spriteState.disabledSprite; break;
    }
}

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    type.field("interactable", &Selectable::interactable)
        .field("transition", &Selectable::transition)
        .field("colors", &Selectable::colors)
        .field("spriteState", &Selectable::spriteState)
        .field("targetGraphic", &Selectable::targetGraphic)
        .method("SetInteractable", &Selectable::SetInteractable);
}
