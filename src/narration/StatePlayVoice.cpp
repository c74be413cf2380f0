/*
 * Turns the entry into an animation state into sound: a source is picked or added, and playing
 * starts one play routine per list entry on the shared host. Each routine waits out its delay,
 * starts its clip and then polls onState every frame; OnStateExit does no more than clear that
 * flag. After a wait the routines test their references again, since source, animator or behaviour
 * may have died meanwhile.
 */
#include "narration/StatePlayVoice.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

namespace {
// Each frame leaves nine tenths of the gap, which shrinks without closing, so the tolerance is
// what ends a fade. From 0 to 1 the volume runs 0.1, 0.19, 0.271 and so on.
constexpr float kFadeStep = 0.1f;
constexpr float kFadeTolerance = 0.01f;
}  // namespace

void StatePlayVoice::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // Set before the routines start: an entry without delay or fade-in reaches its hold loop in
    // its first step and would take a false flag for a state already left.
    onState = true;
    AudioSource& source = FreeSourceUnder(animator.sceneObject());
    source.SetSpatialBlend(1.0f);
    EnsureRoutineHost(animator.sceneObject().scene()).StartRoutine(playing(source, animator));
}

void StatePlayVoice::OnStateExit(Animator&, const AnimatorStateInfo&, int) { onState = false; }

AudioSource& StatePlayVoice::FreeSourceUnder(SceneObject& object) {
    for (AudioSource* source : object.GetComponentsInChildren<AudioSource>(false))
        if (!source->isPlaying()) return *source;
    // Fetched before the new source is added, so it can only be one that was there already; when
    // it is null, CopyComponent copies nothing.
    AudioSource* own = object.GetComponent<AudioSource>();
    AudioSource& added = object.AddComponent<AudioSource>();
    CopyComponent(own, &added);
    return added;
}

void StatePlayVoice::CopyPublicFields(Component& original, Component& destination) {
    const TypeRegistry& registry = TypeRegistry::Global();
    const TypeInfo* type = registry.TypeOf(original);
    const TypeInfo* target = registry.TypeOf(destination);
    if (!type || !target) return;
    for (const FieldInfo* field : type->Fields())
        if (field->isPublic && !field->isStatic && field->owner && target->IsA(*field->owner))
            field->SetOn(destination, field->GetFrom(original));
}

Routine StatePlayVoice::playing(Ref<AudioSource> source, Ref<Animator> animator) {
    RoutineHost& host = EnsureRoutineHost();
    // play takes its entry by value, so a delayed routine does not reach back into voiceInfoList,
    // which dies with the behaviour.
    for (const VoiceInfo& info : voiceInfoList) host.StartRoutine(play(info, source, animator));
    co_await NextFrame{};
}

Routine StatePlayVoice::play(VoiceInfo info, Ref<AudioSource> source, Ref<Animator> animator) {
    const Ref<StatePlayVoice> self(this);  // `this` may die while the routine waits
    if (info.playTimelate > 0) co_await EnsureRoutineHost().StartRoutine(wait(info.playTimelate));
    if (!source) co_return;

    source->SetLoop(info.loop);
    source->SetClip(info.clip);
    source->Play();
    if (info.loop && info.fadeIn) {
        source->SetVolume(0.0f);
        // The hold loop below starts only once this fade has ended, so a state left during the
        // fade-in is noticed after it.
        co_await EnsureRoutineHost().StartRoutine(FadeSourcesVolume(source, 1.0f));
    }
    while (OnState(self)) co_await NextFrame{};
    if (info.loop && info.fadeOut && source) {
        source->SetVolume(1.0f);
        co_await EnsureRoutineHost().StartRoutine(FadeSourcesVolume(source, 0.0f));
    }
    // A re-entry during the fade-out started a new voice under the controller; the
    // looped clip's end silences that one too.
    if (OnState(self) || info.loop) StopEverySourceUnder(animator);
    // The fade-out ends near 0.01, and FreeSourceUnder may hand this source to a later entry,
    // which without a fade-in sets no volume of its own.
    if (source) source->SetVolume(1.0f);
}

Routine StatePlayVoice::FadeSourcesVolume(Ref<AudioSource> source, float targetValue) {
    while (source && std::fabs(targetValue - source->volume()) > kFadeTolerance) {
        co_await NextFrame{};
        if (!source) co_return;
        source->SetVolume(source->volume() + (targetValue - source->volume()) * kFadeStep);
    }
}

Routine StatePlayVoice::wait(float time) { return RealTimeWait(time); }

void StatePlayVoice::StopEverySourceUnder(const Ref<Animator>& animator) {
    if (!animator) return;
    for (AudioSource* source : animator->sceneObject().GetComponentsInChildren<AudioSource>(false)) source->Stop();
}

void StatePlayVoice::VoiceInfo::Reflect(TypeBuilder<VoiceInfo>& type) {
    type.field("selectType", &VoiceInfo::selectType)
        .field("index", &VoiceInfo::index)
        .field("loop", &VoiceInfo::loop)
        .field("fadeIn", &VoiceInfo::fadeIn)
        .field("fadeOut", &VoiceInfo::fadeOut)
        .field("randomPich", &VoiceInfo::randomPich)
        .field("PichRandomRange", &VoiceInfo::PichRandomRange)
        .field("fadeSpeedIn", &VoiceInfo::fadeSpeedIn)
        .field("fadeSpeedOut", &VoiceInfo::fadeSpeedOut)
        .field("clip", &VoiceInfo::clip)
        .field("playTimelate", &VoiceInfo::playTimelate);
}

void StatePlayVoice::Reflect(TypeBuilder<StatePlayVoice>& type) {
    type.field("voiceInfoList", &StatePlayVoice::voiceInfoList);
}
