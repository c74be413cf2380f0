#pragma once

/// The size of the screen (or window) in pixels. The viewer sets it from its window;
/// headless runs and tests keep the default 1920 × 1080 or set their own.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    /// Brightness of the picture, 0 … 1 (the device bridge sets it).
    static float brightness();
    static void SetBrightness(float brightness);
};
