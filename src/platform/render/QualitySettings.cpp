/*
 * Keeps the pixel light count in one process-wide variable; a negative count is stored as 0.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace {
int& PixelLights() {
    static int count = 4;
    return count;
}
}  // namespace

int QualitySettings::pixelLightCount() { return PixelLights(); }
void QualitySettings::SetPixelLightCount(int count) { PixelLights() = std::max(0, count); }
