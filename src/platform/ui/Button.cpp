/*
 * Runs the click list for left clicks and for direct calls alike: both pass through Press, which
 * holds the active and interactable checks.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/PointerEventData.h"

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& type) {
    type.field("onClick", &Button::onClick).method("Press", &Button::Press);
}
