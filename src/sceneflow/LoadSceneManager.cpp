#include "sceneflow/LoadSceneManager.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"

namespace {
// The platform's progress while a scene is read runs up to this value; reaching it
// means the scene is ready and waits for its switch.
constexpr float kReadProgress = 0.9f;

/// The shortest decimal text that reads back as the same float ("0.33333334").
std::string DecimalText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

Ref<LoadSceneManager> LoadSceneManager::instance;

void LoadSceneManager::Start() {
    if (instance && instance.get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    Runtime::Current()->DontDestroyOnLoad(gameObject());
}

void LoadSceneManager::LoadScene(const std::string& scene) { StartRoutine(LoadSceneAction(scene)); }

void LoadSceneManager::LoadScene_WaitAllow(const std::string& scene) {
    Allow = false;
    StartRoutine(LoadSceneAction_WaitAllow(scene));
}

Routine LoadSceneManager::LoadSceneAction(std::string scene) {
    Log::Info("Scene Name: " + scene);
    const std::shared_ptr<AsyncOperation> loading = SceneManager::Get().LoadSceneAsync(scene);
    if (!loading) {
        Allow = false;
        co_return;
    }
    Progress = 0.0f;
    co_await NextFrame{};
    while (loading->progress() < kReadProgress) {
        if (loading->isDone()) {  // the scene could not be read; the scene manager logged why
            Allow = false;
            co_return;
        }
        Progress = std::clamp(loading->progress() / kReadProgress, 0.0f, 1.0f);
        Log::Info("Loading: " + DecimalText(Progress));
        co_await NextFrame{};
    }
    // This manager survives the switch, so the routine carries on in the new scene.
    co_await NextFrame{};
    co_await NextFrame{};
    Allow = false;
}

Routine LoadSceneManager::LoadSceneAction_WaitAllow(std::string scene) {
    co_await NextFrame{};
    const std::shared_ptr<AsyncOperation> loading = SceneManager::Get().LoadSceneAsync(scene);
    if (!loading) {
        Allow = false;
        co_return;
    }
    // Activation only happens on this thread at the start of a frame, so holding it here
    // is in time even when the reader has already finished.
    loading->SetAllowSceneActivation(false);
    while (!Allow) {
        if (loading->isDone()) co_return;
        co_await NextFrame{};
    }
    while (loading->progress() < kReadProgress) {
        if (loading->isDone()) {
            Allow = false;
            co_return;
        }
        co_await NextFrame{};
    }
    co_await NextFrame{};
    loading->SetAllowSceneActivation(true);
    Allow = false;
}

void LoadSceneManager::Reflect(TypeBuilder<LoadSceneManager>& type) {
    type.staticField("instance", &LoadSceneManager::instance)
        .field("Allow", &LoadSceneManager::Allow)
        .field("Progress", &LoadSceneManager::Progress)
        .method("LoadScene", &LoadSceneManager::LoadScene).namingScene()
        .method("LoadScene_WaitAllow", &LoadSceneManager::LoadScene_WaitAllow).namingScene();
}
