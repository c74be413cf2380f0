#pragma once
#include "platform/physics/LayerMask.h"
#include "platform/ui/BaseRaycaster.h"

template <class T>
class TypeBuilder;

/// The raycaster of a camera (on the camera's object): hits the colliders under the
/// pointer, through the camera, between its near and far planes, on the layers of
/// eventMask that the camera draws.
class PhysicsRaycaster : public BaseRaycaster {
public:
    LayerMask eventMask{-1};

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;

    static void Reflect(TypeBuilder<PhysicsRaycaster>& type);
};
