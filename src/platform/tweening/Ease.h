#pragma once
#include <cstdint>

/// The easing kinds of the tween facility: how a tween's progress (0 … 1 of its time)
/// maps to the share of the way from the start value to the end value.
///
/// The curves are the classic Penner forms, normalised to 0 … 1. Back overshoots by
/// 1.70158 (in-out: 1.70158 × 1.525); elastic has amplitude 1 and period 0.3 (in-out:
/// 0.45). Back and elastic leave 0 … 1 on the way, so values overshoot their ends.
///
/// `Unset` (the value of a zero-initialised field) stands for the default ease, OutQuad.
enum class Ease : std::int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease of a tween that was not given one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress at time share `t`. `t` is clamped to [0, 1]; every curve gives
/// exactly 0 at 0 and exactly 1 at 1. An unknown value evaluates as the default ease.
float EaseEvaluate(Ease ease, float t);
