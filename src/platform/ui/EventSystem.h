#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RaycastResult.h"

class BaseInputModule;
class PointerEventData;
template <class T>
class TypeBuilder;

/// Runs the pointer events of the user interface. At the events step of every frame the
/// current event system picks its input module, the first enabled one on its own object
/// (picked afresh each frame, so switching modules on and off changes which one runs),
/// and lets it process this frame's input. A module that stops being the chosen one is
/// deactivated first: the objects its pointers were over get their exits.
class EventSystem : public Component {
public:
    /// Pixels a pressed pointer moves before a drag begins.
    int pixelDragThreshold = 10;

    /// The first enabled event system of the current runtime (nullptr for none).
    static EventSystem* current();

    /// The module that processed the last frame (nullptr for none).
    BaseInputModule* currentInputModule() const { return currentModule_.get(); }

    /// Everything every enabled raycaster finds under the pointer, the one that gets the
    /// events first: overlay canvases before the world (higher sorting order, then later
    /// graphics first), the rest by distance (the graphics of one world-space canvas at
    /// the distance of its plane, among themselves by sorting order and drawing order).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    /// One frame of pointer events; the UI service calls it at the events step.
    void Process();

    static void Reflect(TypeBuilder<EventSystem>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BaseInputModule* ChooseModule() const;
    void SwitchTo(BaseInputModule* module);

    Ref<BaseInputModule> currentModule_;
};
