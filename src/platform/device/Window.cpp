/*
 * Keeps the window's attributes under a mutex and passes each change of brightness on to the
 * screen.
 */
#include "platform/device/Window.h"

#include "platform/core/Screen.h"

namespace {
// Maps -1 to 1 and leaves 0.4 as it is. Zero counts as a real brightness, and values above 1 pass
// through unchanged.
float PictureBrightness(float screenBrightness) { return screenBrightness >= 0.0f ? screenBrightness : 1.0f; }
}  // namespace

LayoutParams Window::attributes() const {
    std::lock_guard lock(mutex_);
    return attributes_;
}

void Window::setAttributes(const LayoutParams& attributes) {
    std::lock_guard lock(mutex_);
    attributes_ = attributes;
    // Still under the lock, so with several callers the screen ends up with the brightness of the
    // attributes stored last.
    Screen::SetBrightness(PictureBrightness(attributes.screenBrightness));
}
