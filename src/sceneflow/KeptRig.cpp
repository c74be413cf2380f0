/*
 * Uses a static reference to let one rig claim its place on waking and survive scene loads, while
 * later ones disable and destroy their own object.
 */
#include "sceneflow/KeptRig.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

Ref<KeptRig> KeptRig::kept;

void KeptRig::Awake() {
    if (kept && kept.get() != this) {
        // Inactive before its children wake: the copy's parts never start.
        gameObject().SetActive(false);
        Object::Destroy(&gameObject());
        return;
    }
    // Also reached once an earlier rig was destroyed, since kept is empty then.
    kept = this;
    Runtime::Current()->DontDestroyOnLoad(gameObject());
}

void KeptRig::Reflect(TypeBuilder<KeptRig>& type) { type.staticField("kept", &KeptRig::kept); }
