#pragma once

/// Rendering quality switches that apply to every camera.
class QualitySettings {
public:
    /// How many lights may light an object per pixel (the rest light per vertex); 4 by default.
    static int pixelLightCount();
    static void SetPixelLightCount(int count);
};
