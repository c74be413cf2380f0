#pragma once
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Scene;
template <class T>
class TypeBuilder;

/// Base of the animation-state tools that run timed routines. A state behaviour is no
/// component and cannot own routines, so every routine of these tools runs on one shared
/// host component, which the base creates when a tool behaviour is enabled (its animator
/// is set up or enabled) and no live host exists.
///
/// The host sits on a scene object of its own in the scene of the animator that enabled
/// the behaviour (the active scene when that one survives scene loads), so it dies with
/// that scene and its routines with it; the next tool behaviour to be enabled creates a
/// new one. A tool that is about to start a routine while no host lives (its animator
/// was enabled before the host's scene went) creates the host first, so that the
/// routine has somewhere to run.
///
/// Behaviour copies die when their animator is set up again or destroyed, while routines
/// started by them may still run on the host: such routines keep a reference to their
/// behaviour and read a dead one as a state that has been left.
class StateMachineManager : public StateMachineBehaviour {
public:
    /// The component that runs the tools' routines; nothing of its own.
    class RoutineHost : public Component {};

    static constexpr const char* kHostObjectName = "StateMachineManager.RoutineHost";

    /// The shared host; empty or dead until a tool behaviour is enabled.
    inline static Ref<RoutineHost> routineHost;

    /// Ensures the host exists.
    void OnAnimatorEnabled(Animator& animator) override;

    /// Ends once `time` seconds of real time (unaffected by the time scale) have passed,
    /// checking at once and then once per frame; 0 or less ends without a frame.
    virtual Routine Wait(float time);

    /// The live host, created (in `scene` when given) when there is none.
    static RoutineHost& EnsureRoutineHost(Scene* scene = nullptr);

    static void Reflect(TypeBuilder<StateMachineManager>& type);

protected:
    /// The routine behind Wait, for routines that must not depend on a live behaviour.
    static Routine RealTimeWait(float time);
};
