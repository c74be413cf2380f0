/*
 * Relays scene-loading calls from scene data to the single live manager, which is read from its
 * static reference on each call, so a manager that appears later is picked up. Load requests go
 * through ManagerFor, which logs when there is none; the permission and progress accessors stay
 * silent and fall back to false, no effect or 0.
 */
#include "sceneflow/LoadSceneObject.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "sceneflow/LoadSceneManager.h"

bool LoadSceneObject::Allow() const {
    const LoadSceneManager* manager = LoadSceneManager::instance.get();
    return manager && manager->Allow;
}

void LoadSceneObject::SetAllowValue(bool allow) {
    if (LoadSceneManager* manager = LoadSceneManager::instance.get()) manager->Allow = allow;
}

// The scene name is used for the log text only; callers must check the result for null.
LoadSceneManager* LoadSceneObject::ManagerFor(const std::string& scene) const {
    LoadSceneManager* manager = LoadSceneManager::instance.get();
    if (!manager)
        Log::Error(Describe(this) + ": there is no LoadSceneManager to load \"" + scene +
                   "\"; the first scene must hold one");
    return manager;
}

void LoadSceneObject::LoadScene(const std::string& scene) {
    if (LoadSceneManager* manager = ManagerFor(scene)) manager->LoadScene(scene);
}

// The manager clears its permission here, so SetAllow has to come after this call to release the
// switch.
void LoadSceneObject::LoadScene_WaitAllow(const std::string& scene) {
    if (LoadSceneManager* manager = ManagerFor(scene)) manager->LoadScene_WaitAllow(scene);
}

void LoadSceneObject::SetAllow() { SetAllowValue(true); }

// Polled every frame by LoadingBarFeed, so a missing manager must not log here.
float LoadSceneObject::GetProgress() {
    const LoadSceneManager* manager = LoadSceneManager::instance.get();
    return manager ? manager->Progress : 0.0f;
}

void LoadSceneObject::Reflect(TypeBuilder<LoadSceneObject>& type) {
    type.property("Allow", &LoadSceneObject::Allow, &LoadSceneObject::SetAllowValue)
        .method("LoadScene", &LoadSceneObject::LoadScene).namingScene()
        .method("LoadScene_WaitAllow", &LoadSceneObject::LoadScene_WaitAllow).namingScene()
        .method("SetAllow", &LoadSceneObject::SetAllow)
        .method("GetProgress", &LoadSceneObject::GetProgress);
}
