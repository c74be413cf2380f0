/*
 * Finds the target animator when a state is entered, then walks its parameter list and writes the
 * zero value that fits each parameter's type. The lookup and the choice of which animator to act
 * on are left to TargetAnimatorLookup.
 */
#include "narration/ResetAllParameters.h"

#include <algorithm>

#include "narration/TargetAnimatorLookup.h"
#include "platform/core/TypeBuilder.h"

namespace Morvel::ConcatenationAnimaStateTool {

void ResetAllParameters::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Animator* target = TargetAnimatorLookup::Find(saveRuntimeAnimatorController, targetAnimatorName);
    // Stored even when nothing was found, so the field does not keep the target of an earlier
    // entry.
    targetAnimator = target;
    if (target) ResetAnimParameters(TargetAnimatorLookup::ControllerToActOn(animator, *target));
}

void ResetAllParameters::ResetAnimParameters(Animator& animator) {
    // With Speed 3.5, Count 4 and Open true, and Count listed in IgronParameters, the result is
    // Speed 0, Count 4 and Open false.
    for (const AnimatorControllerParameter& parameter : animator.parameters()) {
        if (Ignored(parameter.name)) continue;
        switch (parameter.type) {
            case AnimatorControllerParameterType::Float:
                animator.SetFloat(parameter.name, 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                animator.SetInteger(parameter.name, 0);
                break;
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger:  // the bool false un-fires a pending trigger
                animator.SetBool(parameter.name, false);
                break;
            default:
                break;
        }
    }
}

bool ResetAllParameters::Ignored(const std::string& parameterName) const {
    // Names must match exactly, including case; an empty list ignores nothing.
    return std::find(IgronParameters.begin(), IgronParameters.end(), parameterName) != IgronParameters.end();
}

void ResetAllParameters::Reflect(TypeBuilder<ResetAllParameters>& type) {
    type.field("targetAnimator", &ResetAllParameters::targetAnimator)
        .field("saveRuntimeAnimatorController", &ResetAllParameters::saveRuntimeAnimatorController)
        .field("targetAnimatorName", &ResetAllParameters::targetAnimatorName)
        .field("IgronParameters", &ResetAllParameters::IgronParameters)
        .field("selectTarget", &ResetAllParameters::selectTarget);
}

}  // namespace Morvel::ConcatenationAnimaStateTool
