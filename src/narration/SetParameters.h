#pragma once
#include <string>
#include <vector>

#include "narration/StateMachineManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerParameterType.h"
#include "platform/math/Vector2.h"

namespace Morvel::ConcatenationAnimaStateTool {

/// On state entry, sets, adds to or fires parameters of another controller: the first
/// animator on an active object named `targetAnimatorName` that runs
/// `saveRuntimeAnimatorController` (or the entering animator itself when it runs that
/// same asset). Each entry runs as a routine on the shared host, optionally after a fixed
/// or random real-time delay; entries without a delay apply during the entry, in order.
///
/// An entry that waits reads its values as they were when it started. When the behaviour
/// dies during the delay (its animator was set up again or destroyed), the entry counts
/// the state as left; it is still applied to the chosen animator if that lives, unless
/// `CancelInvokeWhenStateExit` drops it.
class SetParameters : public StateMachineManager {
public:
    struct ParmeterInfo {
        std::string headerStr;  // a label, not read at run time
        AnimatorControllerParameterType VariableType = AnimatorControllerParameterType::Bool;
        int selectIndex = 0;      // not read at run time
        bool AddMode = false;     // Float and Int: add to the current value
        bool SetOneShot = false;  // disables the entry the first time it runs
        bool disabled = false;
        bool RandomLate = false;  // with EnableWaitTime: the delay is drawn from RandomLateRange
        Vector2 RandomLateRange{0.0f, 0.0f};
        bool EnableWaitTime = false;
        bool CancelInvokeWhenStateExit = false;
        float WaitTime = 0.5f;
        std::string parameterName;
        float floatValue = 0.1f;
        int intValue = 0;
        bool boolValue = false;

        static void Reflect(TypeBuilder<ParmeterInfo>& type);
    };

    Ref<AnimatorController> saveRuntimeAnimatorController;
    Ref<Animator> targetAnimator;  // overwritten at every state entry
    std::string targetAnimatorName;
    std::vector<ParmeterInfo> parameterInfo;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

    /// One entry against `animator`. `p` is read (and, for a one-shot, disabled) in the
    /// routine's first step only, so it must live until StartRoutine returns.
    Routine Processing(Ref<Animator> animator, ParmeterInfo& p);

    static void Reflect(TypeBuilder<SetParameters>& type);

private:
    static float DelayOf(const ParmeterInfo& entry);
    static void Apply(Animator& animator, const ParmeterInfo& entry);
    static bool OnState(const Ref<SetParameters>& self) { return self && self->onState; }

    bool onState = false;
};

}  // namespace Morvel::ConcatenationAnimaStateTool
