#pragma once
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Ref.h"

class Animator;

namespace Morvel::ConcatenationAnimaStateTool {

/// How the parameter states find the controller they drive, at every state entry: by the
/// name of its scene object and the controller asset it runs.
class TargetAnimatorLookup {
public:
    /// The first animator on an active object, in the runtime's enumeration order, that
    /// runs `asset` on an object named exactly `objectName`; nullptr when there is none.
    static Animator* Find(const Ref<AnimatorController>& asset, const std::string& objectName);
    /// The animator to act on: the entering one when it runs the target's asset (an
    /// object sharing the target's asset drives its own parameters), else the target.
    static Animator& ControllerToActOn(Animator& entering, Animator& target);
};

}  // namespace Morvel::ConcatenationAnimaStateTool
