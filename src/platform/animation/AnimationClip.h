#pragma once
#include <string>

/// The clip a state plays: what the state reports as playing and how long one pass lasts.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, above 0
    bool loop = false;
};
