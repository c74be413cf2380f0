#include "sceneflow/LocalizedVoices.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"

using Morvel::ConcatenationAnimaStateTool::VoiceManager;

void LocalizedVoices::FindManager() {
    if (manager) return;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    // The manager of this scene first, the one its localised pictures follow.
    for (LocalManager* candidate : runtime->FindObjectsOfType<LocalManager>()) {
        if (candidate->sceneObject().scene() == sceneObject().scene()) {
            manager = candidate;
            return;
        }
        if (!manager) manager = candidate;
    }
}

void LocalizedVoices::Apply() {
    const LocalManager* local = manager.get();
    if (!local) {
        Log::Error(Describe(this) + ": there is no LocalManager to take the language from");
        return;
    }
    // Noted before the checks, so that a fault is logged once and not every frame.
    appliedLanguage_ = local->LanguageID;
    VoiceManager* library = GetComponent<VoiceManager>();
    if (!library) {
        Log::Error(Describe(this) + ": its object has no VoiceManager");
        return;
    }
    const int language = local->LanguageID;
    if (language < 0 || static_cast<size_t>(language) >= languages.size()) {
        Log::Error(Describe(this) + ": there are no voices for language " + std::to_string(language) +
                   "; the library keeps the ones it has");
        return;
    }
    const LanguageVoices& voices = languages[static_cast<size_t>(language)];
    library->voiceType = voices.voiceType;
    if (!voices.narration) return;
    if (auto* animator = GetComponent<Animator>()) animator->runtimeAnimatorController = voices.narration;
}

// Start runs before the events and updates of the first frame, and the LocalManager has
// read the stored language at creation by then.
void LocalizedVoices::Start() {
    FindManager();
    Apply();
}

void LocalizedVoices::Update() {
    if (const LocalManager* local = manager.get(); local && local->LanguageID != appliedLanguage_) Apply();
}

void LocalizedVoices::LanguageVoices::Reflect(TypeBuilder<LanguageVoices>& type) {
    type.field("voiceType", &LanguageVoices::voiceType).field("narration", &LanguageVoices::narration);
}

void LocalizedVoices::Reflect(TypeBuilder<LocalizedVoices>& type) {
    type.field("languages", &LocalizedVoices::languages)
        .field("manager", &LocalizedVoices::manager)
        .method("Apply", &LocalizedVoices::Apply);
}
