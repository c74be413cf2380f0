#pragma once

/// The VR SDK's emulation of head movement with the mouse in desktop and edit runs. It is
/// on by default and holds the mouse cursor while on. Switching it off releases the cursor
/// unless the controller emulation still holds it.
class HeadEmulation {
public:
    static bool enabled();
    static void SetEnabled(bool enabled);
    static bool controllerEmulationHoldsLock();
    static void SetControllerEmulationHoldsLock(bool holds);
    static bool mouseLocked();
};
