#pragma once
#include <vector>

#include "narration/VoiceManager.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "sceneflow/LocalManager.h"

template <class T>
class TypeBuilder;

/// Narration in the visitor's language. Sits on the voice library's object and holds the
/// library's voice types once per language, and optionally the narration controller of
/// each language for the animator on the same object (its states speak their own clips);
/// before the first frame's events and updates (so before any narration can play) it
/// gives the library the voice types, and the animator the controller, of the language its
/// LocalManager shows, and again whenever that language changes.
///
/// LocalManager re-skins only its localised pictures on a switch and announces nothing
/// else, so the switch is noticed by comparing the manager's language once per frame.
class LocalizedVoices : public Component {
public:
    using VoiceType = Morvel::ConcatenationAnimaStateTool::VoiceManager::VoiceType;

    /// The voice types of one language, in the library's order of type ids.
    struct LanguageVoices {
        std::vector<VoiceType> voiceType;
        /// The animator's controller in this language; empty: the animator keeps its own.
        Ref<AnimatorController> narration;

        static void Reflect(TypeBuilder<LanguageVoices>& type);
    };

    /// One entry per language, indexed by LocalManager::LanguageType.
    std::vector<LanguageVoices> languages;
    /// The manager to follow; when empty at start, the LocalManager of this scene (or of
    /// another running scene when this one has none).
    Ref<LocalManager> manager;

    /// Gives the library the voice types of the manager's current language.
    void Apply();
    /// The language whose voice types the library holds; -1 before the first Apply.
    int appliedLanguage() const { return appliedLanguage_; }

    static void Reflect(TypeBuilder<LocalizedVoices>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void FindManager();

    int appliedLanguage_ = -1;
};
