#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RaycastResult.h"

class Camera;
class PointerEventData;

/// Finds what lies under a pointer for the event system. Enabled raycasters take part in
/// every pointer's raycast; each adds its hits to the list, which the event system orders.
class BaseRaycaster : public Component {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// The camera through which this raycaster sees the pointer (nullptr for overlays).
    virtual Camera* eventCamera() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
