/*
 * Records pointer callbacks as short words so that a test can read back what an object was sent.
 * Each handler appends one word to a shared list, and take() hands that list over and leaves it
 * empty. UiTest::probe() attaches the component, and UiTest::clicked() drains it.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

/// Writes down every pointer event its object receives, in order.
class PointerProbe : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // Oldest first. The event data is not kept, so a probe tells what happened but not where.
    std::vector<std::string> events;

    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }

    /// The events since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};
