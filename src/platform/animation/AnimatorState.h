#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorStateTransition.h"
#include "platform/animation/StateMachineBehaviour.h"

/// One state of a layer: the clip it plays (a state may have none), its speed, its ways
/// out and the prototypes of its behaviours.
struct AnimatorState {
    std::string name;
    std::string fullPath;  // "Layer.State"
    int shortNameHash = 0;
    int fullPathHash = 0;
    std::optional<AnimationClip> clip;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

    /// Seconds of one pass: the clip's length; a state without a clip counts one second.
    float length() const { return clip ? clip->length : 1.0f; }
    bool loops() const { return clip && clip->loop; }
};
