#pragma once

/// The layout attributes of the application's window.
struct LayoutParams {
    /// Use the brightness the user chose for the device.
    static constexpr float kBrightnessOverrideNone = -1.0f;

    /// 0 … 1 is the fraction of full brightness; a negative value asks for the user's own
    /// setting.
    float screenBrightness = kBrightnessOverrideNone;
};
