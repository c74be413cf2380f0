#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

template <class T>
class TypeBuilder;

/// Sets the scale factor of the screen-space canvas on its object: a constant factor, or
/// one that makes a reference resolution fit the screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    /// How a screen whose aspect differs from the reference one is matched.
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height, in between a blend (in logarithmic space).
    float matchWidthOrHeight = 0.0f;

    float ScaleFactorFor(float screenWidth, float screenHeight) const;

    static void Reflect(TypeBuilder<CanvasScaler>& type);
};
