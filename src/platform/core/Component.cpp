/*
 * Connects a component to its owner and, through it, to the runtime that calls its hooks and runs
 * its routines. A component with no owner or no runtime can still be enabled, disabled and
 * destroyed, but then only its own state changes.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime* runtime = owner_ ? owner_->runtime_ : nullptr;
    // A non-null runtime came from the owner, so the owner is non-null too. On an inactive object
    // the stored flag is the only change.
    if (!runtime || !owner_->activeInHierarchy()) return;
    if (enabled) runtime->Activate(*this);
    else runtime->Deactivate(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Runtime* runtime = owner_ ? owner_->runtime_ : nullptr;
    if (!runtime) {
        Log::Error(Describe(this) + ": a routine cannot start outside a running scene");
        return {};
    }
    if (!owner_->activeInHierarchy()) {
        Log::Error(Describe(this) + ": a routine cannot start while the object is inactive");
        return {};
    }
    return runtime->routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (Runtime* runtime = owner_ ? owner_->runtime_ : nullptr) runtime->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Runtime* runtime = owner_ ? owner_->runtime_ : nullptr) runtime->routines().StopAllOf(this);
}

const TypeInfo* Component::GetType() const { return TypeRegistry::Global().TypeOf(*this); }

// A component of an unregistered type on Door reads "component on 'Door'"; one without an owner
// ends in "on 'no object'".
std::string Component::Describe(const Component* component) {
    if (!component) return "a component";
    const TypeInfo* type = component->GetType();
    std::string typeName = type ? type->name() : "component";
    std::string objectName = component->owner_ ? component->owner_->name() : std::string("no object");
    return typeName + " on '" + objectName + "'";
}

void Component::DestroyNow() {
    if (!IsAlive()) return;
    // An attached component is taken out through its owner; only an unattached one is marked here
    // directly.
    if (owner_) owner_->RemoveComponent(this);
    else MarkDestroyed();
}

void Component::Reflect(TypeBuilder<Component>& type) {
    type.property("enabled", &Component::enabled, &Component::SetEnabled).method("SetEnabled", &Component::SetEnabled);
}
