/*
 * Creates on demand the one shared component on which the state tools run their routines, and
 * supplies their real-time wait. Enabling an animator, or a tool about to start a routine, leads
 * to EnsureRoutineHost, which reuses the live host or builds one and stores it in routineHost.
 */
#include "narration/StateMachineManager.h"

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace {
/// The host must not outlive the scenes that were loaded with it.
Scene* HostScene(Scene* preferred) {
    Runtime* runtime = Runtime::Current();
    // Null sends the caller to SceneObject::Create instead of Adopt; a missing, unloaded or
    // persistent scene ends that way.
    if (!preferred || !preferred->isLoaded() || (runtime && runtime->IsPersistent(*preferred))) return nullptr;
    return preferred;
}
}  // namespace

void StateMachineManager::OnAnimatorEnabled(Animator& animator) { EnsureRoutineHost(animator.sceneObject().scene()); }

StateMachineManager::RoutineHost& StateMachineManager::EnsureRoutineHost(Scene* scene) {
    if (RoutineHost* host = routineHost.get()) return *host;
    Scene* target = HostScene(scene);
    SceneObject& object =
        target ? target->Adopt(std::make_unique<SceneObject>(kHostObjectName)) : SceneObject::Create(kHostObjectName);
    RoutineHost& host = object.AddComponent<RoutineHost>();
    routineHost = &host;
    return host;
}

Routine StateMachineManager::Wait(float time) { return RealTimeWait(time); }

Routine StateMachineManager::RealTimeWait(float time) {
    // A wait of 0.5 begun at 10.0 ends in the first frame whose clock reads 10.5 or more.
    const float start = Time::realtimeSinceStartup();
    while (Time::realtimeSinceStartup() - start < time) co_await NextFrame{};
}

void StateMachineManager::Reflect(TypeBuilder<StateMachineManager>& type) {
    type.staticField("routineHost", &StateMachineManager::routineHost);
}
