#pragma once

/// A key of an animation curve: the value at a time and the slopes (value per unit of
/// time) with which the curve arrives at it and leaves it. An infinite slope makes the
/// stretch beside it a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};
