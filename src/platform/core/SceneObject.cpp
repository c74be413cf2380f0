/*
 * Builds scene objects, switches them on and off, finds them by name and destroys them. Whether an
 * object counts as active is its own flag combined with its parent's, cached and pushed down the
 * tree when it changes. Components are registered with the runtime before they are activated, and
 * deactivated before they are unregistered. Until a runtime is attached they are only stored;
 * AttachToRuntime registers them and ActivateHierarchy switches them on.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

SceneObject::SceneObject(std::string name, TransformKind kind) : Object(std::move(name)) {
    std::unique_ptr<Transform> transform =
        kind == TransformKind::Rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    // The raw pointer is taken before ownership moves into the list. The transform is thus
    // component 0 and, as DestroyNow walks backwards, the last one torn down.
    transform_ = transform.get();
    transform_->owner_ = this;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(const std::string& name, TransformKind kind) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("SceneObject::Create needs a running runtime");
    Scene* scene = runtime->activeScene();
    if (!scene) scene = &runtime->CreateScene("Untitled");
    return scene->Adopt(std::make_unique<SceneObject>(name, kind));
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// An unchanged result ends the walk, because children depend on this object only through
// activeInHierarchy_. Setting a child active under an inactive parent changes its activeSelf_ but
// the result stays false, so no component is touched.
void SceneObject::RefreshActiveInHierarchy() {
    SceneObject* parent = ParentObject();
    bool active = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    if (runtime_) {
        // Index by position: a hook may add components to this object.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& component = *components_[i];
            if (!component.IsAlive()) continue;
            if (active) {
                runtime_->Activate(component);
            } else {
                runtime_->Deactivate(component);
                component.StopAllRoutines();
            }
        }
    }
    for (int i = 0; i < ChildCount(); ++i) Child(i)->RefreshActiveInHierarchy();
}

// The component must not be null. Its owner is set and it is registered before activation, so code
// run by the activation can already reach its object.
Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!IsAlive()) throw MissingReference("cannot add a component to the destroyed object '" + name() + "'");
    Component& added = *component;
    added.owner_ = this;
    components_.push_back(std::move(component));
    if (runtime_) {
        runtime_->Register(added);
        if (activeInHierarchy_) runtime_->Activate(added);
    }
    return added;
}

void SceneObject::AttachToRuntime(Runtime* runtime) {
    runtime_ = runtime;
    for (auto& component : components_) runtime->Register(*component);
}

// An inactive object ends the descent, since its descendants are inactive too;
// RefreshActiveInHierarchy activates them once they are switched on.
void SceneObject::ActivateHierarchy() {
    if (!activeInHierarchy_ || !runtime_) return;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->IsAlive()) runtime_->Activate(*components_[i]);
    for (int i = 0; i < ChildCount(); ++i) Child(i)->ActivateHierarchy();
}

void SceneObject::TearDownComponent(Component& component) {
    if (runtime_) {
        runtime_->Deactivate(component);
        component.StopAllRoutines();
        // OnDestroy goes only to components that were awoken, and runs before Unregister and
        // MarkDestroyed, so the hook still sees a live, registered component.
        if (component.awoken_ && runtime_->Runs(component))
            Runtime::Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
        runtime_->Unregister(component);
    }
    component.MarkDestroyed();
}

void SceneObject::RemoveComponent(Component* component) {
    if (component == transform_) {
        Log::Error("the transform of '" + name() + "' cannot be destroyed alone; destroy the object");
        return;
    }
    TearDownComponent(*component);
    // Looked up after the teardown because OnDestroy may add components, which could invalidate an
    // earlier iterator.
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& owned) { return owned.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

// Children go first, last to first; each detaches itself, which lowers ChildCount and ends the
// loop.
void SceneObject::DestroyNow() {
    if (!IsAlive()) return;
    while (ChildCount() > 0) Child(ChildCount() - 1)->DestroyNow();
    // Every component is disabled before any is destroyed.
    if (runtime_)
        for (auto& component : components_) runtime_->Deactivate(*component);
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) TearDownComponent(**it);
    MarkDestroyed();
    // Must come before Release, or the parent's child list or the scene's root list would keep a
    // pointer to freed memory.
    transform_->DetachFromParent();
    if (scene_) {
        std::unique_ptr<SceneObject> self = scene_->Release(this);
        // `self` (this object) is freed here.
    }
}

int SceneObject::ChildCount() const { return transform_->childCount(); }
SceneObject* SceneObject::Child(int index) const { return &transform_->GetChild(index)->sceneObject(); }
SceneObject* SceneObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent ? &parent->sceneObject() : nullptr;
}

std::string SceneObject::Path() const {
    SceneObject* parent = ParentObject();
    return parent ? parent->Path() + "/" + name() : name();
}

SceneObject* SceneObject::Find(const std::string& name) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    for (Scene* scene : runtime->LoadedScenes()) {
        // Reversed so that the first root is on top of the stack. With roots A and B, and C and D
        // below A, the order is A, C, D, B.
        std::vector<SceneObject*> pending(scene->RootObjects().rbegin(), scene->RootObjects().rend());
        while (!pending.empty()) {
            SceneObject* object = pending.back();
            pending.pop_back();
            if (!object->activeInHierarchy()) continue;
            if (object->name() == name) return object;
            for (int i = object->ChildCount() - 1; i >= 0; --i) pending.push_back(object->Child(i));
        }
    }
    return nullptr;
}

void SceneObject::Reflect(TypeBuilder<SceneObject>& type) { type.method("SetActive", &SceneObject::SetActive); }
