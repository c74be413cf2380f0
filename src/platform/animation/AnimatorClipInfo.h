#pragma once
#include "platform/animation/AnimationClip.h"

/// A clip playing on a layer and its share of the layer's pose.
struct AnimatorClipInfo {
    AnimationClip clip;
    float weight = 1.0f;
};
