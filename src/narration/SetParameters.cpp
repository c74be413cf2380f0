/*
 * Writes a list of parameter values into another animator when a state is entered, with an
 * optional delay for each entry. OnStateEnter resolves the target once and starts one routine per
 * entry; Processing waits, checks whether the state still holds and hands over to Apply. Since a
 * routine can outlast the state and this object, it works after the wait from its own copy of the
 * entry and from references it can test.
 */
#include "narration/SetParameters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "narration/TargetAnimatorLookup.h"
#include "platform/core/TypeBuilder.h"

namespace Morvel::ConcatenationAnimaStateTool {

namespace {
/// Uniform over [low, high], both ends included.
float UniformInclusive(float low, float high) {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    // A range given backwards is accepted: 3 to 1 draws from 1 to 3.
    if (low > high) std::swap(low, high);
    if (low == high) return low;
    // The standard distribution leaves out its upper bound, so the bound is moved to the next
    // float above high. The min below brings a draw that lands beyond high back to it.
    std::uniform_real_distribution<float> distribution(low, std::nextafter(high, std::numeric_limits<float>::max()));
    return std::min(distribution(generator), high);
}
}  // namespace

void SetParameters::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // Set before the routines start, because Processing tests the state before it applies a value.
    onState = true;
    Animator* target = TargetAnimatorLookup::Find(saveRuntimeAnimatorController, targetAnimatorName);
    targetAnimator = target;
    if (!target) return;
    const Ref<Animator> chosen(&TargetAnimatorLookup::ControllerToActOn(animator, *target));
    RoutineHost& host = EnsureRoutineHost(animator.sceneObject().scene());
    // Delays run side by side and do not add up: entries waiting 1 and 3 seconds are due at 1 and
    // 3, not at 1 and 4.
    for (ParmeterInfo& entry : parameterInfo) host.StartRoutine(Processing(chosen, entry));
}

// Stops no routine. A waiting entry with CancelInvokeWhenStateExit finds out after its delay; one
// without it is still applied.
void SetParameters::OnStateExit(Animator&, const AnimatorStateInfo&, int) { onState = false; }

Routine SetParameters::Processing(Ref<Animator> animator, ParmeterInfo& p) {
    if (p.disabled) co_return;
    // Marked before the wait, so entering the state again during the delay does not start the
    // entry twice. An entry cancelled later counts as used too.
    if (p.SetOneShot) p.disabled = true;
    // The parameter p refers into parameterInfo, which can go away with this object during the
    // wait; the copy lives in the routine.
    const ParmeterInfo entry = p;
    const Ref<SetParameters> self(this);  // `this` may die during the delay
    if (entry.EnableWaitTime) co_await EnsureRoutineHost().StartRoutine(Wait(DelayOf(entry)));
    if (!OnState(self) && entry.CancelInvokeWhenStateExit) co_return;
    if (animator) Apply(*animator, entry);
}

float SetParameters::DelayOf(const ParmeterInfo& entry) {
    // RandomLate matters just for entries with EnableWaitTime, as the delay is not asked for
    // otherwise.
    return entry.RandomLate ? UniformInclusive(entry.RandomLateRange.x, entry.RandomLateRange.y) : entry.WaitTime;
}

void SetParameters::Apply(Animator& animator, const ParmeterInfo& entry) {
    const std::string& name = entry.parameterName;
    switch (entry.VariableType) {
        case AnimatorControllerParameterType::Float:
            // AddMode reads the value after the delay, so changes made meanwhile count: a current
            // 2.0 with floatValue 0.5 becomes 2.5.
            animator.SetFloat(name, entry.AddMode ? animator.GetFloat(name) + entry.floatValue : entry.floatValue);
            break;
        case AnimatorControllerParameterType::Int:
            animator.SetInteger(name, entry.AddMode ? animator.GetInteger(name) + entry.intValue : entry.intValue);
            break;
        case AnimatorControllerParameterType::Bool:
            // AddMode has no effect on a bool or a trigger.
            animator.SetBool(name, entry.boolValue);
            break;
        case AnimatorControllerParameterType::Trigger:
            animator.SetTrigger(name);
            break;
        default:  // a kind number that names no kind
            break;
    }
}

void SetParameters::ParmeterInfo::Reflect(TypeBuilder<ParmeterInfo>& type) {
    type.field("headerStr", &ParmeterInfo::headerStr)
        .field("VariableType", &ParmeterInfo::VariableType)
        .field("selectIndex", &ParmeterInfo::selectIndex)
        .field("AddMode", &ParmeterInfo::AddMode)
        .field("SetOneShot", &ParmeterInfo::SetOneShot)
        .field("disabled", &ParmeterInfo::disabled)
        .field("RandomLate", &ParmeterInfo::RandomLate)
        .field("RandomLateRange", &ParmeterInfo::RandomLateRange)
        .field("EnableWaitTime", &ParmeterInfo::EnableWaitTime)
        .field("CancelInvokeWhenStateExit", &ParmeterInfo::CancelInvokeWhenStateExit)
        .field("WaitTime", &ParmeterInfo::WaitTime)
        .field("parameterName", &ParmeterInfo::parameterName)
        .field("floatValue", &ParmeterInfo::floatValue)
        .field("intValue", &ParmeterInfo::intValue)
        .field("boolValue", &ParmeterInfo::boolValue);
}

void SetParameters::Reflect(TypeBuilder<SetParameters>& type) {
    type.field("saveRuntimeAnimatorController", &SetParameters::saveRuntimeAnimatorController)
        .field("targetAnimator", &SetParameters::targetAnimator)
        .field("targetAnimatorName", &SetParameters::targetAnimatorName)
        .field("parameterInfo", &SetParameters::parameterInfo);
}

}  // namespace Morvel::ConcatenationAnimaStateTool
