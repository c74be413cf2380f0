#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/ui/EventTriggerType.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

template <class T>
class TypeBuilder;

/// Maps the pointer events of its object to event lists: each entry names an event and
/// the list to invoke when it arrives. Several entries may answer the same event; they run
/// in the order of `triggers`. The handlers are public, so code can trigger them too.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        EventList callback;

        static void Reflect(TypeBuilder<Entry>& type);
    };

    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<EventTrigger>& type);

private:
    void Run(EventTriggerType id) const;
};
