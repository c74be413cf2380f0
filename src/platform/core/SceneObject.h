#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

class Component;
class Scene;
class Transform;
class Runtime;
template <class T>
class TypeBuilder;

/// A node of the scene graph: a name, an active flag, a layer, a transform (or rect
/// transform) and the components attached to it. A scene owns its scene objects; an
/// object owns its components.
class SceneObject : public Object {
public:
    enum class TransformKind { Plain, Rect };

    explicit SceneObject(std::string name = "New Object", TransformKind kind = TransformKind::Plain);
    ~SceneObject() override;

    /// Creates an object in the active scene of the current runtime (or detached when
    /// there is none).
    static SceneObject& Create(const std::string& name, TransformKind kind = TransformKind::Plain);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer = 0;
    std::string tag;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T>
    T& AddComponent();
    Component& AddComponent(std::unique_ptr<Component> component);

    /// The first component of type T or a type derived from it, in component order.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Depth first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object, then its ancestors, active ones only.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int ChildCount() const;
    SceneObject* Child(int index) const;
    SceneObject* ParentObject() const;
    /// "Cabin/Seat 3/Screen": the names from the scene root down to this object.
    std::string Path() const;

    /// The first active object of this name in the loaded scenes.
    static SceneObject* Find(const std::string& name);

    static void Reflect(TypeBuilder<SceneObject>& type);

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend class Component;

    void RefreshActiveInHierarchy();
    void AttachToRuntime(Runtime* runtime);
    void ActivateHierarchy();
    void TearDownComponent(Component& component);
    void RemoveComponent(Component* component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    size_t sceneIndex_ = 0;  // position in the scene's object table
    Runtime* runtime_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

#include "platform/core/Transform.h"

template <class T>
T& SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AddComponent(std::unique_ptr<Component>(new T())));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive()) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive()) found.push_back(typed);
    return found;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive()) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < ChildCount(); ++i) {
        Child(i)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->ParentObject()) {
        if (!object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}
