/*
 * Copies WifiState to the animator on every update instead of when it flips, so direct writes to
 * the field count too, and two switches between updates cancel out.
 */
#include "reactions/SmartphoneController.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeBuilder.h"

void SmartphoneController::WifiStateSwitch() { WifiState = !WifiState; }

void SmartphoneController::Update() {
    if (animator) animator->SetBool("Call", WifiState);
}

void SmartphoneController::Reflect(TypeBuilder<SmartphoneController>& type) {
    type.field("WifiState", &SmartphoneController::WifiState)
        .field("animator", &SmartphoneController::animator)
        .method("WifiStateSwitch", &SmartphoneController::WifiStateSwitch);
}
