#include "sceneflow/LoadingBar.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

void LoadingBar::SetTartgetSize(float Progerss) {
    if (!ParentObj || !Target) {
        Log::Error(Describe(this) + ": ParentObj and Target must both be set");
        return;
    }
    const float wanted = ParentObj->rect().width * Progerss;
    // The width grows one for one with the size delta, whether the anchors stretch or not.
    Target->sizeDelta.x += wanted - Target->rect().width;
}

void LoadingBar::Reflect(TypeBuilder<LoadingBar>& type) {
    type.field("ParentObj", &LoadingBar::ParentObj)
        .field("Target", &LoadingBar::Target)
        .method("SetTartgetSize", &LoadingBar::SetTartgetSize);
}
