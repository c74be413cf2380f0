#pragma once

/// Registers the animation library's reflected types (Animator, AnimatorController,
/// StateMachineBehaviour and the parameter and condition enumerations) and the asset
/// loader of controller files (by type, and by the ending ".controller.json").
void RegisterAnimationTypes();
