#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"

class Animator;
class Runtime;

/// Steps every enabled animator on an active object at FrameStep::Animation, in the
/// order they were enabled, by the frame's scaled delta time. Animators join when
/// enabled and leave when disabled; nothing animates while the scene is edited.
class AnimationService : public RuntimeService {
public:
    explicit AnimationService(Runtime& runtime) : runtime_(runtime) {}

    /// The service of the current runtime (made on first use).
    static AnimationService& Current();

    void OnFrameStep(FrameStep step) override;
    void OnShutdown() override { animators_.clear(); }

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t AnimatorCount() const { return animators_.size(); }

private:
    Runtime& runtime_;
    std::vector<Ref<Animator>> animators_;
};
