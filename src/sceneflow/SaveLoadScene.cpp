/*
 * Asks the scene manager for the path of a given scene name and passes the name on to SaveScript
 * only when there is one, so a refused name leaves the earlier stored one in place.
 */
#include "sceneflow/SaveLoadScene.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "sceneflow/SaveScript.h"

void SaveLoadScene::SetTargetScene(const std::string& sceneName) {
    if (SceneManager::Get().PathOf(sceneName).empty()) {
        Log::Error(Describe(this) + ": \"" + sceneName + "\" is not in the scene list; it is not stored");
        return;
    }
    SaveScript::SetTargetScene(sceneName);
}

void SaveLoadScene::Reflect(TypeBuilder<SaveLoadScene>& type) {
    type.method("SetTargetScene", &SaveLoadScene::SetTargetScene);
}
