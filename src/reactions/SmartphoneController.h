#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
template <class T>
class TypeBuilder;

/// Switches the phone's wifi display: every frame the bool "Call" of the phone's
/// controller follows WifiState, whoever changed it.
class SmartphoneController : public Component {
public:
    // Scene data.
    bool WifiState = false;
    Ref<Animator> animator;

    void WifiStateSwitch();

    static void Reflect(TypeBuilder<SmartphoneController>& type);

protected:
    void Update() override;
};
