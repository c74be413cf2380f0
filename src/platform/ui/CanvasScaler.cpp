/*
 * Computes a canvas scale from a screen size: either the fixed factor, or the width and height
 * ratios to the reference resolution combined by the match mode.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    // A reference side of zero or less falls back to the fixed factor, which also keeps zero out
    // of the divisions below.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor;
    const float widthRatio = screenWidth / referenceResolution.x;
    const float heightRatio = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        // A 1600 by 600 screen against 800 by 600 has ratios 2 and 1, so Expand gives 1 and Shrink
        // gives 2.
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending the logarithms keeps a half-way match fair to doubling and halving alike.
    const float blended = Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), matchWidthOrHeight);
    // Ratios 2 and 0.5 have logarithms 1 and -1; matched half-way they blend to 0, a scale of 1,
    // where a plain average would give 1.25.
    return std::exp2(blended);
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type) {
    type.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}
