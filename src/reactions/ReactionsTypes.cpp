/*
 * Enters this folder's component classes in the global type registry, each under a string spelled
 * exactly like its class, odd spellings included. The tour types go in first, because reactions
 * and callers here hold references to PointManager. ReactionBase precedes the three reactions that
 * name it as their parent.
 */
#include "reactions/ReactionsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "reactions/AnimatorWait.h"
#include "reactions/LockerCaller.h"
#include "reactions/PartitionCaller.h"
#include "reactions/PillowSwticher.h"
#include "reactions/ReactionBase.h"
#include "reactions/ReactionFood.h"
#include "reactions/ReactionLight.h"
#include "reactions/ReactionTV.h"
#include "reactions/SmartphoneController.h"
#include "reactions/WindowColorController.h"
#include "reactions/iConManager.h"
#include "tour/TourTypes.h"

void RegisterReactionsTypes() {
    RegisterTourTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<ReactionBase, Component>("ReactionBase");
    // The subclass's Reflect lists only its own members, so the second type argument is what ties
    // it to the base that declares animator and isFinished.
    registry.Add<ReactionFood, ReactionBase>("ReactionFood");
    registry.Add<ReactionLight, ReactionBase>("ReactionLight");
    registry.Add<ReactionTV, ReactionBase>("ReactionTV");
    registry.Add<LockerCaller, Component>("LockerCaller");
    registry.Add<PartitionCaller, Component>("PartitionCaller");
    registry.Add<AnimatorWait, Component>("AnimatorWait");
    registry.Add<SmartphoneController, Component>("SmartphoneController");
    registry.Add<PillowSwticher, Component>("PillowSwticher");
    registry.Add<WindowColorController, Component>("WindowColorController");
    registry.Add<iConManager, Component>("iConManager");
}
