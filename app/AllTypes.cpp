/*
 * Puts the ten library registrations behind a single function, so a caller needs one call to have
 * the types of all these libraries registered; a new library needs its own line here.
 */
#include "AllTypes.h"

#include "camera/CameraTypes.h"
#include "effects/EffectsTypes.h"
#include "gaze/GazeTypes.h"
#include "narration/NarrationTypes.h"
#include "overview/OverviewTypes.h"
#include "platform/PlatformTypes.h"
#include "reactions/ReactionsTypes.h"
#include "sceneflow/SceneflowTypes.h"
#include "tour/TourTypes.h"
#include "tween/TweenTypes.h"

void RegisterAllTypes() {
    RegisterPlatformTypes();
    RegisterGazeTypes();
    RegisterCameraTypes();
    RegisterTourTypes();
    RegisterReactionsTypes();
    RegisterNarrationTypes();
    RegisterOverviewTypes();
    RegisterSceneflowTypes();
    RegisterTweenTypes();
    RegisterEffectsTypes();
}
