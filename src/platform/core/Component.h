#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SceneObject;
class Transform;
class TypeInfo;
template <class T>
class TypeBuilder;

/// A behaviour attached to a scene object. The runtime calls its hooks only while it is
/// enabled and its object is active in the hierarchy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine owned by this component; its first step runs now. A component
    /// whose object is inactive cannot start routines (logged; an empty handle returns).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// The reflected type of this component (nullptr when unregistered).
    const TypeInfo* GetType() const;
    /// "FocusRay on 'Main Camera'" for log lines; "a component" for nullptr.
    static std::string Describe(const Component* component);

    static void Reflect(TypeBuilder<Component>& type);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Components that also run while a scene is edited (not playing) say true.
    virtual bool RunInEditMode() const { return false; }

    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    size_t updateIndex_ = static_cast<size_t>(-1);
    std::vector<RoutineHandle> routines_;
};

#include "platform/core/SceneObject.h"

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
