#pragma once
#include "platform/core/Object.h"

class Animator;
struct AnimatorStateInfo;
template <class T>
class TypeBuilder;

/// A hook object attached to a state of a controller. The controller asset holds one
/// prototype per entry of a state's "behaviours"; every animator that runs the asset gets
/// its own copies (the reflected fields copied from the prototype, the rest at its
/// defaults), made when the animator is set up. The animator calls them on state
/// changes, in their order on the state, and tells each of them when it is enabled.
/// Copies die when their animator is set up again or destroyed (references to them turn
/// false then).
///
/// Derived types register through RegisterBehaviour<T, Base>("Name")
/// (StateMachineBehaviourFactory.h) and list their fields in a Reflect function, like
/// components; the asset's JSON sets those fields through their field codecs.
class StateMachineBehaviour : public Object {
public:
    StateMachineBehaviour() = default;

    /// The animator entered the state (at the animation step of the switch).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    /// Every animation step the state plays, after its time advanced.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    /// The animator left the state, before it enters the next one.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    /// The animator was set up or enabled (once for each set-up while it is enabled).
    virtual void OnAnimatorEnabled(Animator& animator);

    static void Reflect(TypeBuilder<StateMachineBehaviour>& type);

protected:
    /// The owning animator frees the memory; destroying only marks the copy dead.
    void DestroyNow() override;
};
