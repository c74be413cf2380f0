/*
 * Fills the global type registry in one pass: first the types of four other groups, through their
 * own functions, then the types of this folder, each under a fixed string name and, where it has
 * one, with its base type.
 */
#include "sceneflow/SceneflowTypes.h"

#include "narration/NarrationTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/video/VideoTypes.h"
#include "sceneflow/CabinViews.h"
#include "sceneflow/CameraModeProxy.h"
#include "sceneflow/KeptRig.h"
#include "sceneflow/LoadSceneManager.h"
#include "sceneflow/LoadSceneObject.h"
#include "sceneflow/LoadingBar.h"
#include "sceneflow/LoadingBarFeed.h"
#include "sceneflow/LocalButton.h"
#include "sceneflow/LocalManager.h"
#include "sceneflow/LocalSprite.h"
#include "sceneflow/LocalizedVoices.h"
#include "sceneflow/SaveLoadScene.h"
#include "sceneflow/TapRaycasterSwitch.h"
#include "sceneflow/UIVideoPlayer.h"

void RegisterSceneflowTypes() {
    RegisterRenderTypes();
    RegisterVideoTypes();
    RegisterUiTypes();
    RegisterNarrationTypes();
    TypeRegistry& registry = TypeRegistry::Global();

    registry.Add<LoadSceneManager, Component>("LoadSceneManager");
    registry.Add<LoadSceneObject, Component>("LoadSceneObject");
    registry.Add<LoadingBar, Component>("LoadingBar");
    registry.Add<LoadingBarFeed, Component>("LoadingBarFeed");
    registry.Add<SaveLoadScene, Component>("SaveLoadScene");

    // The numbers are written by hand and must stay equal to the enumerators. LocalizedVoices also
    // indexes its languages by them, so English is entry 1 there.
    registry.AddEnum<LocalManager::LanguageType>("LocalManager::LanguageType", {{"Chinese", 0}, {"English", 1}});
    registry.Add<LocalManager, Component>("LocalManager");
    registry.Add<LocalSprite, Component>("LocalSprite");
    // The base here is LocalSprite rather than Component, and it is registered one line earlier.
    registry.Add<LocalButton, LocalSprite>("LocalButton");
    // A record without a base type: the element of the list that LocalizedVoices, registered next,
    // holds.
    registry.Add<LocalizedVoices::LanguageVoices>("LocalizedVoices::LanguageVoices");
    registry.Add<LocalizedVoices, Component>("LocalizedVoices");

    // These pairs repeat the values of UIMode in its header; change both together.
    registry.AddEnum<UIVideoPlayer::UIMode>("UIVideoPlayer::UIMode", {{"None", 0}, {"Image", 1}, {"RawImage", 2}});
    registry.Add<UIVideoPlayer, Component>("UIVideoPlayer");

    registry.Add<KeptRig, Component>("KeptRig");
    registry.Add<CameraModeProxy, Component>("CameraModeProxy");
    registry.Add<TapRaycasterSwitch, Component>("TapRaycasterSwitch");
    registry.AddEnum<CabinViews::View>("CabinViews::View", {{"Down", 0}, {"Up", 1}});
    registry.Add<CabinViews, Component>("CabinViews");
}
