/*
 * Reads and writes one string in whichever Settings object is current at the call.
 */
#include "sceneflow/SaveScript.h"

#include "platform/settings/Settings.h"

void SaveScript::SetTargetScene(const std::string& sceneName) {
    Settings::Current().SetString(kPlaySceneKey, sceneName);
}

std::string SaveScript::GetTargetScene() { return Settings::Current().GetString(kPlaySceneKey, ""); }
