/*
 * Runs the frame loop and, around it, the life of scenes, components, routines and services.
 * Step() advances the clock, then goes through scene activations, pending Starts, Updates, due
 * routines and, last, deferred destroys, telling the services of the steps on the way. Components
 * pass through the flags awoken_, live_ and started_, which are set here and tested before Update.
 * Since hooks may add or remove objects, the lists they can change are moved out, copied or walked
 * by index.
 */
#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/core/AssetStore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
// Runtimes nest: each one saves the runtime it replaces and puts it back when it ends, so they
// must end in reverse order of creation.
Runtime* current = nullptr;
}

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(current) { current = this; }

Runtime::~Runtime() {
    for (auto& service : services_) service->OnShutdown();
    // Scenes go first (their components may still talk to services), the loaded scene
    // objects in reverse order of loading.
    while (!scenes_.empty()) {
        std::unique_ptr<Scene> scene = std::move(scenes_.back());
        scenes_.pop_back();
        scene->DestroyAll();
        AssetStore::Global().ReleaseCreatedIn(scene.get());
    }
    services_.clear();
    current = previous_;
}

Runtime* Runtime::Current() { return current; }

void Runtime::ReportFailure(const Component* component, const char* what, const char* cause) {
    Log::Error(Component::Describe(component) + ": " + what + " failed: " + cause);
}

void Runtime::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Runtime::Step() {
    // wasPlaying_ starts out true, so a runtime that plays from its first frame wakes nothing
    // here.
    if (playing && !wasPlaying_) WakeForPlay();
    wasPlaying_ = playing;
    AdvanceClock();
    RunStep(FrameStep::Clock);
    RunStep(FrameStep::Input);
    RunStep(FrameStep::SceneActivation);
    std::vector<std::function<void()>> activations = std::move(pendingActivations_);
    pendingActivations_.clear();
    for (auto& activation : activations) Guard(nullptr, "scene activation", activation);
    // Comes after the activations, so a component they bring in live gets its Start and first
    // Update in this same frame.
    StartPending();
    RunStep(FrameStep::Start);
    RunStep(FrameStep::Events);
    UpdateComponents();
    RunStep(FrameStep::Update);
    routines_.ResumeDue(frameCount_, gameTime_);
    RunStep(FrameStep::Routines);
    RunStep(FrameStep::Tweens);
    RunStep(FrameStep::Animation);
    RunStep(FrameStep::Render);
    RunStep(FrameStep::EndOfFrame);
    EndOfFrame();
}

void Runtime::WakeForPlay() {
    for (Scene* scene : LoadedScenes()) {
        std::vector<SceneObject*> roots = scene->RootObjects();
        for (SceneObject* root : roots)
            if (root->IsAlive()) root->ActivateHierarchy();
    }
}

void Runtime::AdvanceClock() {
    unscaledDeltaTime_ = clock_->NextFrameDelta();
    realTime_ += unscaledDeltaTime_;
    // The cap comes before the scale: a 2 s stall at timeScale 0.5 and the default cap moves game
    // time by 1/6 s, while realTime_ takes the full 2 s.
    deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime) * timeScale;
    gameTime_ += deltaTime_;
    ++frameCount_;
    // Set this early so that waits begun in Start or Update count from this frame's time;
    // ResumeDue then passes the same frame number and does not shift the wait lists again.
    routines_.SetNow(frameCount_, gameTime_);
}

void Runtime::RunStep(FrameStep step) {
    // The size is read anew on each pass: a service created during a step joins at the end and
    // still gets that step.
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->OnFrameStep(step);
}

bool Runtime::Runs(const Component& component) const { return playing || component.RunInEditMode(); }

void Runtime::Register(Component& component) {
    component.updateIndex_ = updateOrder_.size();
    updateOrder_.push_back(&component);
    unstarted_.push_back(Ref<Component>(&component));
}

void Runtime::Unregister(Component& component) {
    if (component.updateIndex_ < updateOrder_.size() && updateOrder_[component.updateIndex_] == &component) {
        // Leaves a hole instead of erasing, since UpdateComponents may be walking the list by
        // index; EndOfFrame closes the holes.
        updateOrder_[component.updateIndex_] = nullptr;
        ++destroyedInOrder_;
    }
    component.updateIndex_ = static_cast<size_t>(-1);
}

void Runtime::Activate(Component& component) {
    if (!Runs(component)) return;
    if (!component.awoken_) {
        // Set before the call, so neither a nested Activate nor an Awake that throws leads to a
        // second Awake.
        component.awoken_ = true;
        Guard(&component, "Awake", [&] { component.Awake(); });
    }
    if (component.IsAlive() && component.enabled_ && !component.live_ && component.owner_->activeInHierarchy()) {
        component.live_ = true;
        Guard(&component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void Runtime::Deactivate(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    Guard(&component, "OnDisable", [&] { component.OnDisable(); });
}

void Runtime::StartPending() {
    if (unstarted_.empty()) return;
    std::vector<Ref<Component>> pending = std::move(unstarted_);
    unstarted_.clear();
    for (Ref<Component>& ref : pending) {
        Component* component = ref.get();
        if (!component || component->started_) continue;
        if (!component->live_ || !Runs(*component)) {
            unstarted_.push_back(ref);  // starts once it is enabled and active
            continue;
        }
        // Stays set even if Start throws, as Guard catches the exception; the component then still
        // gets its Updates.
        component->started_ = true;
        Guard(component, "Start", [&] { component->Start(); });
    }
}

void Runtime::UpdateComponents() {
    // Components added during this step wait for their Start in the next frame.
    const size_t count = updateOrder_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = updateOrder_[i];
        if (component && component->live_ && component->started_ && Runs(*component))
            Guard(component, "Update", [component] { component->Update(); });
    }
}

void Runtime::EndOfFrame() {
    std::vector<std::shared_ptr<Liveness>> destroys = std::move(deferredDestroys_);
    deferredDestroys_.clear();
    // An object destroyed since it was queued is skipped. Destroys deferred by the hooks that run
    // here wait for the next frame.
    for (auto& liveness : destroys)
        if (liveness->alive && liveness->object) liveness->object->DestroyNow();

    // Compact the update order once enough of it is gone.
    if (destroyedInOrder_ > 64 && destroyedInOrder_ * 4 > updateOrder_.size()) {
        // With 300 slots, 75 holes stay (75 * 4 is not above 300) and the 76th triggers this.
        // Unregister relies on updateIndex_, hence the renumbering.
        std::erase(updateOrder_, nullptr);
        for (size_t i = 0; i < updateOrder_.size(); ++i) updateOrder_[i]->updateIndex_ = i;
        destroyedInOrder_ = 0;
    }
}

void Runtime::DeferDestroy(Object* object) { deferredDestroys_.push_back(object->liveness()); }

Scene& Runtime::CreateScene(const std::string& name) { return AddScene(std::make_unique<Scene>(name)); }

Scene& Runtime::AddScene(std::unique_ptr<Scene> scene) {
    Scene& added = *scene;
    added.runtime_ = this;
    scenes_.push_back(std::move(scene));
    if (!activeScene_) activeScene_ = &added;
    // All objects join first, so that creation hooks find their neighbours.
    for (size_t i = 0; i < added.objects_.size(); ++i) added.objects_[i]->AttachToRuntime(this);
    std::vector<SceneObject*> roots = added.roots_;
    for (SceneObject* root : roots)
        if (root->IsAlive()) root->ActivateHierarchy();
    return added;
}

void Runtime::UnloadScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& owned) { return owned.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
        // The loop has no break, so the last match wins: with A, B and C loaded and A active,
        // unloading A makes C active.
        for (auto& other : scenes_)
            if (other.get() != persistent_) activeScene_ = other.get();
    }
    if (persistent_ == &scene) persistent_ = nullptr;
    owned->DestroyAll();
    AssetStore::Global().ReleaseCreatedIn(&scene);
}

Scene& Runtime::persistentScene() {
    if (!persistent_) {
        // AddScene makes the new scene active when none is; the lines below undo that, so creating
        // the persistent scene leaves the active one as it was.
        Scene* saved = activeScene_;
        persistent_ = &AddScene(std::make_unique<Scene>("DontDestroyOnLoad"));
        activeScene_ = saved ? saved : activeScene_;
        if (activeScene_ == persistent_ && saved == nullptr) activeScene_ = nullptr;
    }
    return *persistent_;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) loaded.push_back(scene.get());
    return loaded;
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
    // A child takes its whole tree along: the root moves, not just the object passed in.
    SceneObject* root = &object.transform().root()->sceneObject();
    Scene& target = persistentScene();
    if (root->scene() == &target) return;
    if (Scene* source = root->scene()) source->RemoveRoot(root);
    Scene::MoveSubtree(*root, target);
    target.AddRoot(root);
}

void Runtime::PostSceneActivation(std::function<void()> activation) {
    pendingActivations_.push_back(std::move(activation));
}
