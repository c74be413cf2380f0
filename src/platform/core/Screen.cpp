/*
 * Keeps one process-wide screen size and brightness in atomics, so each value can be read and
 * written from different threads without a lock.
 */
#include "platform/core/Screen.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> screenWidth{1920};
std::atomic<int> screenHeight{1080};
std::atomic<float> screenBrightness{1.0f};
}  // namespace

int Screen::width() { return screenWidth.load(); }
int Screen::height() { return screenHeight.load(); }
// Sizes below 1 are raised: SetSize(0, -5) stores 1 × 1.
void Screen::SetSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}
float Screen::brightness() { return screenBrightness.load(); }
void Screen::SetBrightness(float brightness) { screenBrightness = std::clamp(brightness, 0.0f, 1.0f); }
