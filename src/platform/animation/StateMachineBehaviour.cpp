/*
 * Default hooks do nothing, so a derived behaviour overrides only those it needs; the base type
 * lists no reflected fields, and DestroyNow marks without deleting.
 */
#include "platform/animation/StateMachineBehaviour.h"

#include "platform/core/TypeBuilder.h"

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnAnimatorEnabled(Animator&) {}

void StateMachineBehaviour::Reflect(TypeBuilder<StateMachineBehaviour>&) {}

void StateMachineBehaviour::DestroyNow() { MarkDestroyed(); }
