/*
 * Obtains the global registry first and then runs the registration of each engine area in turn,
 * ending with the user interface; RegisterOverviewTypes calls it before adding its own types.
 */
#include "platform/PlatformTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/video/VideoTypes.h"
#include "platform/tweening/TweeningTypes.h"
#include "platform/ui/UiTypes.h"

void RegisterPlatformTypes() {
    TypeRegistry::Global();  // the core's own types come with the registry
    RegisterTweeningTypes();
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterVideoTypes();
    RegisterUiTypes();
}
