#pragma once
#include "platform/math/Color.h"

/// A colour at a time (0 … 1) of a gradient; the colour's alpha is not used.
struct GradientColorKey {
    Color color = Color::white();
    float time = 0.0f;
};
