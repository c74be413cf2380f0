#pragma once
#include <vector>

#include "narration/StateMachineManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vector2.h"

class Animator;
class SceneObject;

/// Plays narration while a state of an animation controller is active. On entry it takes
/// the first audio source under the controller's object that is not playing (or adds one
/// to that object), turns it fully positional (spatial blend 1) and plays every entry of
/// `voiceInfoList` on it; a later entry replaces an earlier one on the shared source.
/// Looped clips may fade in and, once the state is left, fade out; then every audio
/// source under the controller is stopped. A clip that does not loop plays to its end.
/// Fades move the volume a tenth of the way to the target per frame (44 frames from 0 to
/// 1 or back); delays count real time. All routines run on the shared host; those that
/// outlive the state entry read the behaviour through a reference, as it may die first.
///
/// An added source takes over the public data fields of the source on the controller's
/// object (CopyComponent); the audio source keeps its settings behind properties, so in
/// practice the added source starts with the default settings.
class StatePlayVoice : public StateMachineManager {
public:
    struct VoiceInfo {
        int selectType = 0;  // designer's choice in the library, not read during playback
        int index = 0;       // likewise
        bool loop = false;
        bool fadeIn = false;                  // looped clips only
        bool fadeOut = false;                 // looped clips only
        bool randomPich = false;              // not read: the pitch is never changed
        Vector2 PichRandomRange{1.0f, 1.0f};  // not read
        float fadeSpeedIn = 1.0f;             // not read: fades run at the fixed rate
        float fadeSpeedOut = 1.0f;            // not read
        Ref<AudioClip> clip;
        float playTimelate = 0.0f;  // real-time seconds before the clip starts; <= 0 none

        static void Reflect(TypeBuilder<VoiceInfo>& type);
    };

    std::vector<VoiceInfo> voiceInfoList;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

    /// Copies every public, non-static data field of `original`'s registered type into
    /// `destination` (fields of types that `destination` is not are left out); returns
    /// `destination`.
    template <class T>
    static T* CopyComponent(T* original, T* destination) {
        if (original && destination) CopyPublicFields(*original, *destination);
        return destination;
    }

    /// Starts play for every entry, on the host, then waits one frame.
    Routine playing(Ref<AudioSource> source, Ref<Animator> animator);
    /// One entry: optional delay, play, optional fade-in, hold while the state is on,
    /// optional fade-out, the stop of a looped clip, volume back to 1.
    Routine play(VoiceInfo info, Ref<AudioSource> source, Ref<Animator> animator);
    /// Moves the volume a tenth of the way to `targetValue` per frame until it is within
    /// 0.01 of it (the volume is not snapped to the target).
    static Routine FadeSourcesVolume(Ref<AudioSource> source, float targetValue);
    /// The real-time wait of the base (not an override of it).
    static Routine wait(float time);

    static void Reflect(TypeBuilder<StatePlayVoice>& type);

private:
    static void CopyPublicFields(Component& original, Component& destination);
    AudioSource& FreeSourceUnder(SceneObject& object);
    static void StopEverySourceUnder(const Ref<Animator>& animator);
    /// A behaviour that died reads as one whose state was left.
    static bool OnState(const Ref<StatePlayVoice>& self) { return self && self->onState; }

    bool onState = false;
};
