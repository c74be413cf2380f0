#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameStep.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/RuntimeService.h"
#include "platform/core/Scene.h"

class Component;
class Object;
class SceneObject;

/// The engine's frame loop and the owner of the loaded scenes, the routines and the
/// services. One runtime is current at a time (tests make one each).
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    /// Runs one frame: the steps of FrameStep in order.
    void Step();
    void Step(int frames);

    // Time
    uint64_t frameCount() const { return frameCount_; }
    double time() const { return gameTime_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double realtimeSinceStartup() const { return realTime_; }
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    /// Longest game-time step of one frame (a stall does not make the game jump).
    double maximumDeltaTime = 1.0 / 3.0;
    Clock& clock() { return *clock_; }

    // Application state. Switching `playing` on wakes, at the next frame, every component
    // that only ran in edit mode so far (its Awake and OnEnable run then).
    bool playing = true;
    bool inEditor = false;
    int targetFrameRate = -1;

    // Scenes
    /// Creates an empty loaded scene; the first one becomes the active scene.
    Scene& CreateScene(const std::string& name);
    /// Loads a prepared scene: registers its components and runs their creation hooks.
    Scene& AddScene(std::unique_ptr<Scene> scene);
    /// Destroys a loaded scene with its objects, their routines and tweens.
    void UnloadScene(Scene& scene);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    /// The scene of the objects that survive scene loads.
    Scene& persistentScene();
    std::vector<Scene*> LoadedScenes() const;
    bool IsPersistent(const Scene& scene) const { return &scene == persistent_; }
    /// Moves a root object into the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);
    /// Work to run at step 3 (the activation of a finished background load).
    void PostSceneActivation(std::function<void()> activation);

    // Objects
    void DeferDestroy(Object* object);
    /// Every live component of type T on active objects of the loaded scenes.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // Routines
    RoutineScheduler& routines() { return routines_; }

    // Services
    template <class S>
    S& Service();
    template <class S>
    S* FindService() const;

    /// Runs a hook or callback, logging what it throws with the component named.
    template <class F>
    static void Guard(const Component* component, const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            ReportFailure(component, what, error.what());
        } catch (...) {
            ReportFailure(component, what, "unknown error");
        }
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    static void ReportFailure(const Component* component, const char* what, const char* cause);
    void RunStep(FrameStep step);
    void WakeForPlay();
    void AdvanceClock();
    void StartPending();
    void UpdateComponents();
    void EndOfFrame();

    // Component lifecycle, driven by SceneObject and Component.
    void Register(Component& component);
    void Unregister(Component& component);
    void Activate(Component& component);    // Awake if needed, then OnEnable if enabled
    void Deactivate(Component& component);  // OnDisable when it was live
    bool Runs(const Component& component) const;

    std::unique_ptr<Clock> clock_;
    uint64_t frameCount_ = 0;
    double gameTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, realTime_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<std::function<void()>> pendingActivations_;

    std::vector<Component*> updateOrder_;  // creation order; null where destroyed
    size_t destroyedInOrder_ = 0;
    std::vector<Ref<Component>> unstarted_;
    std::vector<std::shared_ptr<Liveness>> deferredDestroys_;

    RoutineScheduler routines_;
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::unordered_map<std::type_index, RuntimeService*> servicesByType_;
    Runtime* previous_ = nullptr;
    bool wasPlaying_ = true;
};

#include "platform/core/Component.h"

template <class T>
std::vector<T*> Runtime::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* component : updateOrder_) {
        if (!component || !component->sceneObject().activeInHierarchy()) continue;
        if (T* typed = dynamic_cast<T*>(component)) found.push_back(typed);
    }
    return found;
}

template <class S>
S& Runtime::Service() {
    if (S* existing = FindService<S>()) return *existing;
    auto service = std::make_unique<S>(*this);
    S& ref = *service;
    servicesByType_[typeid(S)] = service.get();
    services_.push_back(std::move(service));
    return ref;
}

template <class S>
S* Runtime::FindService() const {
    auto it = servicesByType_.find(typeid(S));
    return it == servicesByType_.end() ? nullptr : static_cast<S*>(it->second);
}
