/*
 * Keeps a list of animators and steps them once per animation phase while the runtime is playing.
 * The pass runs over a copy, so Add and Remove may be called during it; an animator added then is
 * first stepped in the next pass.
 */
#include "platform/animation/AnimationService.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"

AnimationService& AnimationService::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("the animation service needs a running runtime");
    return runtime->Service<AnimationService>();
}

void AnimationService::OnFrameStep(FrameStep step) {
    if (step != FrameStep::Animation || !runtime_.playing) return;
    const float deltaTime = static_cast<float>(runtime_.deltaTime());
    // Behaviours may enable, disable or destroy animators while others are stepped.
    const std::vector<Ref<Animator>> animators = animators_;
    for (const Ref<Animator>& ref : animators) {
        Animator* animator = ref.get();
        // Checked at its turn, because an animator stepped earlier may have disabled or destroyed
        // this one.
        if (animator && animator->isActiveAndEnabled()) animator->Step(deltaTime);
    }
    std::erase_if(animators_, [](const Ref<Animator>& ref) { return !ref; });
}

void AnimationService::Add(Animator& animator) {
    // A second entry for the same animator would step it twice per frame.
    if (std::none_of(animators_.begin(), animators_.end(),
                     [&](const Ref<Animator>& ref) { return ref.get() == &animator; }))
        animators_.emplace_back(&animator);
}

void AnimationService::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& ref) { return ref.get() == &animator; });
}
