/*
 * Registers the narration types in the global registry, engine types first because the narration
 * types build on them. Plain records and components go in through Add, state behaviours through
 * RegisterBehaviour. The strings are the full names the types are registered under, so a renamed
 * class keeps its registered name until its string changes.
 */
#include "narration/NarrationTypes.h"

#include "narration/PlayVoiceAction.h"
#include "narration/ResetAllParameters.h"
#include "narration/SetParameters.h"
#include "narration/StateMachineManager.h"
#include "narration/StatePlayVoice.h"
#include "narration/VoiceManager.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/StateMachineBehaviourFactory.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"

namespace Tool = Morvel::ConcatenationAnimaStateTool;

void RegisterNarrationTypes() {
    RegisterAnimationTypes();
    RegisterAudioTypes();
    TypeRegistry& registry = TypeRegistry::Global();

    // Nested records go from the inside out: the clip record, the voice type, then the manager.
    registry.Add<Tool::VoiceManager::VoiceType::ClipInfo>(
        "Morvel::ConcatenationAnimaStateTool::VoiceManager::VoiceType::ClipInfo");
    registry.Add<Tool::VoiceManager::VoiceType>("Morvel::ConcatenationAnimaStateTool::VoiceManager::VoiceType");
    registry.Add<Tool::VoiceManager, Component>("Morvel::ConcatenationAnimaStateTool::VoiceManager");
    registry.Add<Tool::PlayVoiceAction, Component>("Morvel::ConcatenationAnimaStateTool::PlayVoiceAction");

    registry.Add<StateMachineManager::RoutineHost, Component>("StateMachineManager::RoutineHost");
    // Registered ahead of StatePlayVoice and SetParameters, which name it as their base.
    RegisterBehaviour<StateMachineManager>("StateMachineManager");
    registry.Add<StatePlayVoice::VoiceInfo>("StatePlayVoice::VoiceInfo");
    RegisterBehaviour<StatePlayVoice, StateMachineManager>("StatePlayVoice");
    registry.Add<Tool::SetParameters::ParmeterInfo>("Morvel::ConcatenationAnimaStateTool::SetParameters::ParmeterInfo");
    RegisterBehaviour<Tool::SetParameters, StateMachineManager>("Morvel::ConcatenationAnimaStateTool::SetParameters");
    // Names no StateMachineManager base, since it finishes its work inside OnStateEnter and starts
    // no routine.
    RegisterBehaviour<Tool::ResetAllParameters>("Morvel::ConcatenationAnimaStateTool::ResetAllParameters");
}
