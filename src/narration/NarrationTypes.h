#pragma once

/// Registers the narration tools with the type registry, after the animation and audio
/// types they build on:
/// - components "Morvel::ConcatenationAnimaStateTool::VoiceManager" and
///   "Morvel::ConcatenationAnimaStateTool::PlayVoiceAction", and
///   "StateMachineManager::RoutineHost";
/// - records "Morvel::ConcatenationAnimaStateTool::VoiceManager::VoiceType",
///   "Morvel::ConcatenationAnimaStateTool::VoiceManager::VoiceType::ClipInfo",
///   "StatePlayVoice::VoiceInfo" and
///   "Morvel::ConcatenationAnimaStateTool::SetParameters::ParmeterInfo";
/// - state behaviours (through the behaviour factory) "StateMachineManager",
///   "StatePlayVoice", "Morvel::ConcatenationAnimaStateTool::SetParameters" and
///   "Morvel::ConcatenationAnimaStateTool::ResetAllParameters".
/// Scene and controller files may write the namespaces with dots.
void RegisterNarrationTypes();
