#include "AllTypes.h"

#include "effects/EffectsTypes.h"
#include "narration/NarrationTypes.h"
#include "platform/PlatformTypes.h"
#include "sceneflow/SceneflowTypes.h"
#include "tween/TweenTypes.h"

void RegisterAllTypes() {
    RegisterPlatformTypes();
    RegisterTweenTypes();
    RegisterNarrationTypes();
    RegisterEffectsTypes();
    RegisterSceneflowTypes();
}
