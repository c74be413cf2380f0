/*
 * Resolves which animator a parameter state drives: Find searches the runtime's animators by asset
 * and object name, and ControllerToActOn prefers the entering animator over a target that runs the
 * same asset.
 */
#include "narration/TargetAnimatorLookup.h"

#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"

namespace Morvel::ConcatenationAnimaStateTool {

Animator* TargetAnimatorLookup::Find(const Ref<AnimatorController>& asset, const std::string& objectName) {
    Runtime* runtime = Runtime::Current();
    // Without a current runtime there is nothing to enumerate, so the caller gets the same null as
    // for no match.
    if (!runtime) return nullptr;
    for (Animator* animator : runtime->FindObjectsOfType<Animator>())
        if (animator->runtimeAnimatorController == asset && animator->sceneObject().name() == objectName)
            return animator;
    return nullptr;
}

Animator& TargetAnimatorLookup::ControllerToActOn(Animator& entering, Animator& target) {
    return entering.runtimeAnimatorController == target.runtimeAnimatorController ? entering : target;
}

}  // namespace Morvel::ConcatenationAnimaStateTool
