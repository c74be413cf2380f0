/*
 * Fills two global registries: the type registry gets the two enumerations with their name lists
 * and the three classes, and the asset store gets a loader for controllers. The file ending maps
 * to a type and that type maps to the loader, so both entries must name the same type.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/animation/StateMachineBehaviourFactory.h"
#include "platform/core/AssetStore.h"
#include "platform/core/TypeRegistry.h"

void RegisterAnimationTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.AddEnum<AnimatorControllerParameterType>("AnimatorControllerParameterType",
                                                      AnimatorControllerParameterTypeNames());
    registry.AddEnum<AnimatorConditionMode>("AnimatorConditionMode", AnimatorConditionModeNames());
    registry.Add<AnimatorController>("AnimatorController");
    registry.Add<StateMachineBehaviour>("StateMachineBehaviour");
    registry.Add<Animator, Component>("Animator");

    AssetStore& assets = AssetStore::Global();
    assets.RegisterLoader(typeid(AnimatorController), &AnimatorControllerReader::Load);
    assets.RegisterExtension(".controller.json", typeid(AnimatorController));
}
