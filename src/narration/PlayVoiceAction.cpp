/*
 * Sends the three play calls through PlaySound_Static, which pairs a free pool source with a named
 * clip.
 */
#include "narration/PlayVoiceAction.h"

#include "narration/VoiceManager.h"
#include "platform/core/TypeBuilder.h"

namespace Morvel::ConcatenationAnimaStateTool {

void PlayVoiceAction::PlaySound_Static(int typeID, const std::string& SoundManagerClipName) {
    AudioSource* source = VoiceManager::GetUnUsingSources();
    // The source is checked first, so with none free the clip is not looked up.
    if (!source) return;
    if (AudioClip* clip = VoiceManager::GetClipByName(typeID, SoundManagerClipName)) source->PlayOneShot(clip);
}

void PlayVoiceAction::PlaySound_Public(int typeID, const std::string& SoundManagerClipName) {
    PlaySound_Static(typeID, SoundManagerClipName);
}

void PlayVoiceAction::PlaySound_Name(const std::string& SoundManagerClipName) {
    PlaySound_Static(0, SoundManagerClipName);
}

void PlayVoiceAction::Reflect(TypeBuilder<PlayVoiceAction>& type) {
    // Just the single-string form is registered as a method by name.
    type.method("PlaySound_Name", &PlayVoiceAction::PlaySound_Name);
}

}  // namespace Morvel::ConcatenationAnimaStateTool
