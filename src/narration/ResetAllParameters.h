#pragma once
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace Morvel::ConcatenationAnimaStateTool {

/// On state entry, puts every parameter of another controller back to 0 or false, apart
/// from the names in `IgronParameters`: the first animator on an active object named
/// `targetAnimatorName` that runs `saveRuntimeAnimatorController` (or the entering
/// animator itself when it runs that same asset). Pending triggers are cleared too.
/// Works at once, without routines.
class ResetAllParameters : public StateMachineBehaviour {
public:
    Ref<Animator> targetAnimator;  // overwritten at every state entry
    Ref<AnimatorController> saveRuntimeAnimatorController;
    std::string targetAnimatorName;
    std::vector<std::string> IgronParameters;
    int selectTarget = 0;  // not read at run time

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

    /// Resets the parameters of `animator`, in the controller's order.
    void ResetAnimParameters(Animator& animator);

    static void Reflect(TypeBuilder<ResetAllParameters>& type);

private:
    bool Ignored(const std::string& parameterName) const;
};

}  // namespace Morvel::ConcatenationAnimaStateTool
