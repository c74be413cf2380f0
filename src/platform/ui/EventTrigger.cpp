/*
 * Turns pointer callbacks into a lookup by event type. Each handler ignores its event data and
 * passes its own type to Run, which invokes the matching entries in list order. The callbacks are
 * invoked without arguments, so they are not handed the pointer or its position.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/TypeBuilder.h"

void EventTrigger::Run(EventTriggerType id) const {
    // Copied: a callback may change the list of triggers.
    const std::vector<Entry> entries = triggers;
    // Entries that a callback adds wait for the next event, and entries it removes still run in
    // this one.
    for (const Entry& entry : entries)
        if (entry.eventID == id) entry.callback.Invoke();
}

void EventTrigger::OnPointerEnter(PointerEventData&) { Run(EventTriggerType::PointerEnter); }
void EventTrigger::OnPointerExit(PointerEventData&) { Run(EventTriggerType::PointerExit); }
void EventTrigger::OnPointerDown(PointerEventData&) { Run(EventTriggerType::PointerDown); }
void EventTrigger::OnPointerUp(PointerEventData&) { Run(EventTriggerType::PointerUp); }
void EventTrigger::OnPointerClick(PointerEventData&) { Run(EventTriggerType::PointerClick); }
void EventTrigger::OnBeginDrag(PointerEventData&) { Run(EventTriggerType::BeginDrag); }
void EventTrigger::OnDrag(PointerEventData&) { Run(EventTriggerType::Drag); }
void EventTrigger::OnEndDrag(PointerEventData&) { Run(EventTriggerType::EndDrag); }

void EventTrigger::Entry::Reflect(TypeBuilder<Entry>& type) {
    type.field("eventID", &Entry::eventID).field("callback", &Entry::callback);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& type) { type.field("triggers", &EventTrigger::triggers); }
