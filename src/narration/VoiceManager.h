#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

namespace Morvel::ConcatenationAnimaStateTool {

/// The voice library of a scene: narration and sound clips grouped into voice types, and
/// a pool of audio sources ("Sources" children of the library) on which clips play at
/// the same time. The library publishes itself in `This`; the static operations go
/// through it.
///
/// Each frame, also while the scene is edited, a library takes over `This` when it is
/// unset or dead (so the first library to run a frame after a scene load wins), and
/// while the scene is edited it keeps the pool at its required size (CheckSources).
/// While the scene is played the pool is left as scene data built it, with one
/// exception: a scene played without having been prepared in the editor (its pool holds
/// fewer sources than required) gets its pool built when the library is created, so that
/// the sources exist before the first play.
///
/// Voice type ids and clip indices are checked: one outside its list gives no clip and
/// logs the fault of the scene data as an error. Dead entries of the pool are skipped.
class VoiceManager : public Component {
public:
    /// A group of clips; a voice type id is an index into `voiceType`.
    struct VoiceType {
        /// A named clip; a clip index is an index into `clipList`.
        struct ClipInfo {
            std::string clipName;
            Ref<AudioClip> clip;

            static void Reflect(TypeBuilder<ClipInfo>& type);
        };

        std::string Path;  // a designer's label, not read at run time
        std::vector<ClipInfo> clipList;

        static void Reflect(TypeBuilder<VoiceType>& type);
    };

    static constexpr int kMaxSources = 10;
    static constexpr const char* kSourceObjectName = "Sources";

    /// The library in use; set by the per-frame step, never cleared.
    inline static Ref<VoiceManager> This;

    int requireSourecsCount = 5;
    std::vector<Ref<AudioSource>> SourceList;
    std::vector<VoiceType> voiceType;

    /// The clip of the first entry of the type named exactly `name`; nullptr when none
    /// carries the name, the id is out of range or no library runs.
    static AudioClip* GetClipByName(int VoiceTypeid, const std::string& name);
    /// The clip at `id` of the type; nullptr when either index is out of range or no
    /// library runs.
    static AudioClip* GetClipByIndex(int VoiceTypeid, int id);
    /// The first source of the pool, in pool order, that is not playing; nullptr when all
    /// are busy. Read-only: writing it had no effect, so there is no setter.
    static AudioSource* GetUnUsingSources();

    /// The number of clips of the type in the library in use (0 when out of range).
    int GetTypeCount(int VoiceTypeid);
    /// True while the audio source on the library's own object plays.
    bool VoiceManagerPlaying();
    /// Plays the clip at (typeID, clipID) once as a one-shot on the audio source of the
    /// library's own object (not on a pool source).
    void PlayVoice(int typeID, int clipID);
    /// Clamps `requireSourecsCount` to 0..10, then adds "Sources" children or destroys
    /// the last entries until the pool holds exactly that many.
    void CheckSources();

    static void Reflect(TypeBuilder<VoiceManager>& type);

protected:
    void Awake() override;
    void Update() override;
    bool RunInEditMode() const override { return true; }

private:
    /// The library in use, or nullptr (logged) when none has run a frame yet.
    static VoiceManager* Library(const char* operation);
    /// The type at `id`, or nullptr with the fault logged.
    const VoiceType* TypeAt(int id, const char* operation) const;
    void AddSource();
    void RemoveSourceAt(size_t index);
};

}  // namespace Morvel::ConcatenationAnimaStateTool
