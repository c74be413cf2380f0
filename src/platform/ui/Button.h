#pragma once
#include "platform/core/EventList.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

template <class T>
class TypeBuilder;

/// A selectable that runs its click list when clicked with the left button.
class Button : public Selectable, public IPointerClickHandler {
public:
    EventList onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// Invokes onClick while the button is active, enabled and interactable.
    void Press();

    static void Reflect(TypeBuilder<Button>& type);
};
