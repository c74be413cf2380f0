#include "sceneflow/TapRaycasterSwitch.h"

#include "gaze/FocusRay.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/PhysicsRaycaster.h"

void TapRaycasterSwitch::Start() {
    if (!gazeRay) gazeRay = GetComponent<FocusRay>();
    if (!tapRaycaster) tapRaycaster = GetComponent<PhysicsRaycaster>();
    if (!gazeRay || !tapRaycaster) {
        Log::Error(Describe(this) + ": needs a FocusRay and a PhysicsRaycaster; it stays off");
        SetEnabled(false);
        return;
    }
    Update();
}

// The mode switch turns the gaze ray on or off in its routines; following its flag each
// frame keeps the two apart whoever switched it.
void TapRaycasterSwitch::Update() {
    if (gazeRay && tapRaycaster) tapRaycaster->SetEnabled(!gazeRay->enabled());
}

void TapRaycasterSwitch::Reflect(TypeBuilder<TapRaycasterSwitch>& type) {
    type.field("gazeRay", &TapRaycasterSwitch::gazeRay).field("tapRaycaster", &TapRaycasterSwitch::tapRaycaster);
}
