#pragma once

/// An alpha (0 … 1) at a time (0 … 1) of a gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};
