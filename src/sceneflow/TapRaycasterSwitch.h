#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class FocusRay;
class PhysicsRaycaster;
template <class T>
class TypeBuilder;

/// Keeps the camera's tap raycaster (the physics raycaster through which touches reach
/// the hot spots) on exactly while the gaze ray is off. In the head-mounted mode the gaze
/// ray is the one pointer of the hot spots; were the raycaster on as well, the gaze
/// pointer of the event system would hit the same hot spot and report a second leave when
/// it goes away, ending a reaction's hold early. Both default to the ones on this object.
class TapRaycasterSwitch : public Component {
public:
    Ref<FocusRay> gazeRay;
    Ref<PhysicsRaycaster> tapRaycaster;

    static void Reflect(TypeBuilder<TapRaycasterSwitch>& type);

protected:
    void Start() override;
    void Update() override;
};
